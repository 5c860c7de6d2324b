#pragma once

#include "widgets/host/TappableWidget.h"

#include <QPointer>

namespace pelvane {

class ActionLabel;
class DropHighlight;
class ShortcutsCatalog;

// The shortcut tile: the chosen shortcut's name (the item's "name") under a glyph that pulses while
// it runs. A click runs it; local files dropped on it run it once each, with the file as its input,
// in the order they arrive (one that arrives while it still runs is dropped). Without a name it
// says "Choose Shortcut", and clicks and drops do nothing. The first tile in sight lists the
// shortcuts.
class ShortcutWidget final : public TappableWidget {
    Q_OBJECT
public:
    static inline const QString nameKey = QStringLiteral("name");

    // Uses the application's catalogue, or the one given.
    explicit ShortcutWidget(WidgetContext context, QWidget* parent = nullptr);
    ShortcutWidget(WidgetContext context, ShortcutsCatalog* catalog, QWidget* parent = nullptr);

    ActionLabel* label() const { return m_label; }
    DropHighlight* highlight() const { return m_highlight; }

    bool takesDrop(const QMimeData& data) const override;
    void dropEntered(QDragEnterEvent* event) override;
    void dropMoved(QDragMoveEvent* event) override;
    void dropLeft() override;
    void dropped(QDropEvent* event) override;

protected:
    void click() override;
    void contextChanged() override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::optional<QString> name() const;
    // Whether a drop of this kind would run the shortcut now: a name, and a copy on offer.
    bool accepts(const QDropEvent& event) const;
    void refresh();

    QPointer<ShortcutsCatalog> m_catalog;
    ActionLabel* m_label;
    DropHighlight* m_highlight;
};

} // namespace pelvane
