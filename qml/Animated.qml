import QtQuick

// An item with an animation controller: named triggers and boolean parameters that its
// states and transitions follow.
Item {
    property string lastTrigger: ""
    property var bools: ({})

    signal triggered(string name)

    function trigger(name) {
        lastTrigger = name
        triggered(name)
    }

    function setBool(name, value) {
        const next = Object.assign({}, bools)
        next[name] = value
        bools = next
    }

    function flag(name) {
        return bools[name] === true
    }

    // A recycled row starts from the designed look.
    function resetAnimation() {
        bools = ({})
        lastTrigger = ""
    }
}
