#pragma once

// Bridge operations for buttons of the screen design.
class ADsManager {
public:
    void onCreateBannerTop();
    void onCreateBannerBottom();
    void onShowInter();
    void onCreateRewarded();
    void onHideBannner();
    void showRateApp();
    void showBannersAD();
};
