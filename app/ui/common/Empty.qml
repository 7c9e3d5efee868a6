import QtQuick

// The empty-state card: the message centred in muted, and an optional action button under it.
//     Empty { message: "Nothing on the card yet today." }
//     Empty { message: "…"; FilledButton { text: "Import" } }
HwCard {
    id: card

    property string message
    default property alias action: actionSlot.data

    Column {
        width: card.availableWidth
        spacing: actionSlot.children.length > 0 ? Hw.spacingL : 0
        Text {
            width: parent.width
            text: card.message
            color: Hw.muted
            font: Hw.lead
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Item {
            id: actionSlot
            width: parent.width
            height: childrenRect.height
            onChildrenChanged: {
                for (let i = 0; i < children.length; ++i)
                    children[i].anchors.horizontalCenter = Qt.binding(() => actionSlot.horizontalCenter)
            }
        }
    }
}
