import QtQuick

// The inside of our buttons: an optional leading icon and the label, centred in the button as a
// themed Material button centres it, so a stretched button keeps its label in the middle. A label
// wider than the button is cut with an ellipsis.
Item {
    id: content

    required property string text
    required property font font
    required property color color
    property string iconName

    // From the label's natural width, not the row's: the row is cut to the button's width.
    implicitWidth: (icon.visible ? icon.width + row.spacing : 0) + label.implicitWidth
    implicitHeight: row.implicitHeight

    Row {
        id: row
        anchors.centerIn: parent
        spacing: Hw.spacingS
        HwIcon {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            visible: content.iconName !== ""
            name: content.iconName
            size: 18
            color: content.color
        }
        Text {
            id: label
            objectName: "buttonLabel"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, content.width - (icon.visible ? icon.width + row.spacing : 0))
            text: content.text
            font: content.font
            color: content.color
            elide: Text.ElideRight
        }
    }
}
