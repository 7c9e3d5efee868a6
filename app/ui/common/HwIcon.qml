import QtQuick

// A Material icon from assets/icons/, tinted: HwIcon { name: "schedule"; color: Hw.ink }.
Image {
    id: icon

    property string name
    property color color: Hw.ink
    property int size: 24

    width: size
    height: size
    sourceSize.width: size * Screen.devicePixelRatio
    sourceSize.height: size * Screen.devicePixelRatio
    source: name !== "" ? "image://icon/" + name + "/" + icon.color.toString().slice(1) : ""
    fillMode: Image.PreserveAspectFit
    smooth: true
}
