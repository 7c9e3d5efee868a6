import QtQuick
import QtQuick.Controls.Basic

// The frame of every destination page: a header with the title at the start and the actions at
// the end (the actions wrap under the title when both do not fit), a gap, then the body.
// The whole page scrolls as one list; body items take the page's width.
//
//     HwPage { title: "Clients"; actions: [FilledButton { text: "New client" }]; Empty { … } }
// The control that takes the keyboard focus is scrolled into view.
RevealingFlickable {
    id: page

    property string title
    // A title that can be clicked (the week's, which opens a date picker) says so with the cursor.
    property bool titleClickable: false
    signal titleClicked
    property list<Item> actions
    default property alias body: bodyColumn.data

    readonly property bool wide: Window.width >= Hw.wideMin
    readonly property real padSide: wide ? Hw.pagePadWide : Hw.spacingL
    readonly property real padTop: wide ? Hw.spacingXxl : Hw.spacingL
    readonly property real padBottom: Hw.spacingXxl

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    contentWidth: width
    contentHeight: content.height + padTop + padBottom
    ScrollBar.vertical: ScrollBar {}

    Column {
        id: content
        x: page.padSide
        y: page.padTop
        width: page.width - 2 * page.padSide

        Item {
            id: header
            objectName: "pageHeader"
            width: parent.width
            readonly property bool hasActions: actionFlow.children.length > 0
            // Title and actions side by side when they fit, else the actions under the title.
            readonly property bool oneRow: !hasActions
                                           || titleText.implicitWidth + Hw.spacingM + actionFlow.naturalWidth
                                              <= width
            height: oneRow ? Math.max(titleText.height, hasActions ? actionFlow.height : 0)
                           : titleText.height + Hw.spacingM + actionFlow.height

            Text {
                id: titleText
                objectName: "pageTitle"
                y: header.oneRow ? (header.height - height) / 2 : 0
                width: Math.min(implicitWidth, header.width)
                text: page.title
                color: Hw.ink
                wrapMode: Text.Wrap
                font.family: Hw.sans
                font.pixelSize: page.wide ? Hw.pageTitleWideSize : Hw.headlineSize
                font.weight: Font.Bold
                font.letterSpacing: Hw.titleTracking
                Accessible.role: Accessible.Heading
                Accessible.name: text
                MouseArea {
                    anchors.fill: parent
                    enabled: page.titleClickable
                    cursorShape: Qt.PointingHandCursor
                    onClicked: page.titleClicked()
                }
            }
            Flow {
                id: actionFlow
                objectName: "pageActions"
                readonly property real naturalWidth: {
                    let w = 0
                    for (let i = 0; i < children.length; ++i)
                        w += children[i].implicitWidth + (i > 0 ? spacing : 0)
                    return w
                }
                x: header.oneRow ? header.width - width : 0
                y: header.oneRow ? (header.height - height) / 2 : titleText.height + Hw.spacingM
                width: header.oneRow ? naturalWidth : header.width
                spacing: Hw.spacingS
                data: page.actions // qmllint disable type
            }
        }

        Item {
            width: 1
            height: Hw.spacingXl
        }

        Column {
            id: bodyColumn
            objectName: "pageBody"
            width: parent.width
            // Like a list view, the body stretches every item to the page's width.
            onChildrenChanged: {
                for (let i = 0; i < children.length; ++i)
                    children[i].width = Qt.binding(() => bodyColumn.width)
            }
        }
    }
}
