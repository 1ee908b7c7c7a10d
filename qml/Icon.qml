import QtQuick

// A line icon by picture name, in a colour, drawn at the size it is shown at.
Image {
    property string name: ""
    property color color: Style.text

    width: 72
    height: 72
    sourceSize.width: width
    sourceSize.height: height
    fillMode: Image.PreserveAspectFit
    // The colour as "RRGGBB" or, when not opaque, "AARRGGBB".
    source: name === "" ? "" : "image://icon/" + name + "/" + color.toString().substring(1)
    cache: true
}
