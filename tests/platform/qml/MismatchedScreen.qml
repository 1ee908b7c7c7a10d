import QtQuick

// A screen whose items disagree with the adapters put on them, beside items that fit.
Item {
    width: 400
    height: 600

    // A fitting button: an icon with tints and a clicked() signal.
    Item {
        id: fitting
        objectName: "Fits"
        property string picture: ""
        property color color: "white"
        property real fillAmount: 1
        property color normalColor: "gray"
        property color highlightedColor: "gray"
        property color pressedColor: "gray"
        property color disabledColor: "gray"
        signal clicked()
    }
    // A button whose design lost its clicked() signal and its fill.
    Item {
        objectName: "NoSignal"
        property string picture: ""
        property color color: "white"
    }
    // A fitting label.
    Text {
        objectName: "Words"
        text: "as designed"
    }
    // A label on an item that shows no colour.
    Item {
        objectName: "NoColor"
        property string text: ""
    }
    // A panel without its animation functions.
    Item {
        objectName: "NoFunctions"
        property var bools: ({})
    }

    // Rows whose title was renamed "Heading" and whose button lost clicked(), with a plain
    // element "Confirm".
    ListView {
        objectName: "Rows"
        property var rows: null
        property int rowCount: 0
        y: 100
        width: 400
        height: 500
        model: rowCount
        delegate: Item {
            id: row
            width: 400
            height: 50
            Text { objectName: "Heading" }
            Item { objectName: "Play"; property string picture: ""; property color color; property real fillAmount }
            Item { objectName: "Confirm" }
            Component.onCompleted: if (ListView.view.rows) ListView.view.rows.fillRow(row, index)
        }
    }
}
