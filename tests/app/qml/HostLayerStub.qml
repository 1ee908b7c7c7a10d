import QtQuick

// A host layer that writes down what it is asked to show, with the desktop's advert card,
// which a tutorial can hold back.
Item {
    property var shown: []
    property bool phoneHost: false

    signal rewardWatched()
    signal rewardSkipped()

    function note(what) { shown = shown.concat([what]) }
    function showToast(text) { note("toast " + text) }
    function showBanner(atTop) { note(atTop ? "banner at the top" : "banner at the bottom") }
    function hideBanner() { note("no banner") }
    function showInterstitial() { note("interstitial"); card.asked = true }
    function closeInterstitial() { note("card closed"); card.asked = false }
    function showRewarded(seconds) { note("rewarded video of " + seconds + " s") }
    function showRating() { note("rating dialog") }

    Item {
        id: card
        objectName: "Host/Interstitial"
        property bool asked: false
        property bool held: false
        property real progress: 0
        visible: asked && !held
    }
}
