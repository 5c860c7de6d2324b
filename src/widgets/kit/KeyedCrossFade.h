#pragma once

#include "widgets/kit/Spring.h"

#include <QPixmap>
#include <QWidget>

#include <optional>

namespace pelvane {

class SpringValue;

// Carries a view across a change of what it shows (another track, another place): when the key the
// view is given changes, a picture of the view as drawn just before fades out over the new content
// along a spring, so the change blends in. A change that keeps the key draws at once, and so does one
// the user cannot see (the view hidden, its window concealed). Nothing runs once the fade is over.
//
// The fade lies over the view as a child that takes no clicks; the view calls `setKey` before it
// takes in the change, while it still draws the old content.
class KeyedCrossFade final : public QWidget {
    Q_OBJECT
public:
    // `flags` say what of the view the picture holds: its children too, or only its own painting.
    KeyedCrossFade(Spring spring, QWidget& view, QWidget::RenderFlags flags);

    const std::optional<QString>& key() const { return m_key; }
    // Fades from the view's picture when `key` differs from the one before; the first key only
    // takes its place.
    void setKey(std::optional<QString> key);
    bool isFading() const;
    // Ends a fade at once.
    void finish();
    SpringValue& motion() const { return *m_progress; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step();

    QWidget& m_view;
    QWidget::RenderFlags m_flags;
    SpringValue* m_progress;
    std::optional<QString> m_key;
    bool m_keyed = false;
    QPixmap m_picture;
};

} // namespace pelvane
