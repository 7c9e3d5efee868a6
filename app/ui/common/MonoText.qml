import QtQuick

// The text of every figure (clock, duration, money, time stamp): IBM Plex Mono, whose digits
// are all one width, in ink at the theme's size unless told otherwise.
Text {
    color: Hw.ink
    font: Hw.monoBody
}
