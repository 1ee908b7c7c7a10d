#pragma once

#include "platform/Tweens.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"

namespace shell {

// One first-run tutorial overlay: it opens, shows its first hint, swaps to the second hint and
// closes. It knows nothing of when it is shown.
class TutorManager {
public:
    explicit TutorManager(platform::Tweens& tweens) : tweens_(tweens) {}

    // Set by the screen design: the overlay's own element with its image, and the two hints.
    platform::ui::Image* overlay = nullptr;
    platform::ui::Element* pop1 = nullptr;
    platform::ui::Element* pop2 = nullptr;

    void Show();
    // The first hint's button.
    void btnPop1Click();
    // The second hint's button.
    void btnPop2Click();

    // From Show() until the overlay has closed.
    bool IsShown() const { return stage_ != Stage::Hidden; }
    // The back key on the overlay: the first hint goes on to the second, the second closes the
    // overlay; while it opens or closes, nothing changes.
    void Advance();

private:
    enum class Stage { Hidden, FirstHint, SecondHint, Closing };

    platform::Tweens& tweens_;
    Stage stage_ = Stage::Hidden;
};

}  // namespace shell
