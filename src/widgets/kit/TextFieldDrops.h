#pragma once

#include <QObject>

class QWidget;

namespace pelvane {

// Keeps the Dock's own drags (DockDrag) out of a text field: their text never lands in it. The field
// turns such a drag away as it enters, so Qt hands it on to the nearest view around the field that
// takes drops (the bar's tile, which adds the widget or moves the item there, and then takes the
// drag's moves and its drop); where there is none, the drag cannot drop. Anything else, plain text
// from other programs above all, reaches the field as usual.
class TextFieldDrops final : public QObject {
    Q_OBJECT
public:
    // Guards `field` (a line edit, or a text edit and the viewport that gets its drags). The guard
    // belongs to the field and ends with it.
    static void guard(QWidget* field);

    // The guarded field under `pos` (in `view`'s coordinates), if any.
    static QWidget* fieldAt(const QWidget* view, QPoint pos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TextFieldDrops(QWidget* field);
};

} // namespace pelvane
