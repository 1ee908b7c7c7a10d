import QtQuick

// A host layer that writes down what it is asked to show.
Item {
    property var shown: []

    signal rewardWatched()
    signal rewardSkipped()

    function note(what) { shown = shown.concat([what]) }
    function showToast(text) { note("toast " + text) }
    function showBanner(atTop) { note(atTop ? "banner at the top" : "banner at the bottom") }
    function hideBanner() { note("no banner") }
    function showInterstitial() { note("interstitial") }
    function showRewarded(seconds) { note("rewarded video of " + seconds + " s") }
    function showRating() { note("rating dialog") }
}
