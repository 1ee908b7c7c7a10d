/*
 * Filters the window's key presses and turns the matching ones into shortcuts for the scene. KeyOf
 * maps a press to a shortcut, eventFilter then checks whether typing or a host dialog has
 * precedence, and the scene has the last word through Press. A press refused at one of these steps
 * travels on to the focused item as usual.
 */
#include "app/desktop/DesktopKeys.h"

#include <QKeyEvent>

#include "platform/qt/QmlItems.h"

DesktopKeys::DesktopKeys(QQuickWindow& window, QQuickItem* hostLayer, ShortcutKeys& keys)
    : window_(window), hostLayer_(hostLayer), keys_(keys) {
    // A filter on the window sees a press before the window delivers it to its focused item.
    window_.installEventFilter(this);
}

DesktopKeys::~DesktopKeys() {
    window_.removeEventFilter(this);
}

std::optional<ShortcutKeys::Key> DesktopKeys::KeyOf(const QKeyEvent& event) {
    using Key = ShortcutKeys::Key;
    // Other flags, such as the keypad's, are masked off, so an arrow key that carries one still
    // matches.
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Control must be alone: Ctrl+Shift+F fails here, and fails the check for no modifier below as
    // well.
    if (modifiers == Qt::ControlModifier) {
        switch (event.key()) {
            case Qt::Key_F:
                return Key::Search;
            case Qt::Key_Down:
                return Key::KeyDown;
            case Qt::Key_Up:
                return Key::KeyUp;
            case Qt::Key_Left:
                return Key::Slower;
            case Qt::Key_Right:
                return Key::Faster;
            default:
                return std::nullopt;
        }
    }
    if (modifiers != Qt::NoModifier)
        return std::nullopt;
    switch (event.key()) {
        case Qt::Key_Space:
            return Key::PlayStop;
        case Qt::Key_Left:
            return Key::Previous;
        case Qt::Key_Right:
            return Key::Next;
        case Qt::Key_R:
            return Key::Record;
        default:
            return std::nullopt;
    }
}

bool DesktopKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_ || event->type() != QEvent::KeyPress)
        return false;
    const auto& press = static_cast<const QKeyEvent&>(*event);
    const std::optional<ShortcutKeys::Key> key = KeyOf(press);
    // A held key would skip through the songs, asking for an advert at each.
    if (!key || press.isAutoRepeat())
        return false;
    // Search works even from within a text field; the plain keys must stay with the text, where
    // Space and R are typed and the arrows move the cursor.
    if (*key != ShortcutKeys::Key::Search && TypingInAField())
        return false;
    if (hostLayer_ && hostLayer_->property("dialogShown").toBool())
        return false;
    // The press is swallowed only when the scene has taken it.
    if (!keys_.Press(*key))
        return false;
    if (*key == ShortcutKeys::Key::Search)
        FocusSearchBox();
    return true;
}

bool DesktopKeys::TypingInAField() const {
    const QQuickItem* focused = window_.activeFocusItem();
    return focused != nullptr &&
           (focused->inherits("QQuickTextInput") || focused->inherits("QQuickTextEdit"));
}

// The search box takes the focus when it opens; an open one takes it again.
void DesktopKeys::FocusSearchBox() {
    QQuickItem* box =
        platform::QmlItems::Find(window_.contentItem(), QStringLiteral("ListSong/SearchBox"));
    // A missing or hidden box leaves the focus where it was.
    if (box != nullptr && box->isVisible())
        box->forceActiveFocus();
}
