#pragma once

#include "core/calendar/EventStoreRecords.h"
#include "widgets/kit/HoverButton.h"

#include <QColor>

namespace pelvane {

class SymbolTransition;

// The round button before a reminder: an empty circle while the reminder is open, a filled check
// once it is ticked off, in the reminder's colour; the one symbol replaces the other with the symbol
// transition while in sight. Only the circle takes clicks; its tooltip says what a click does
// ("Complete" or "Undo").
class ReminderCheckButton final : public HoverButton {
    Q_OBJECT
public:
    ReminderCheckButton(qreal pixelSize, std::function<void()> action, QWidget* parent = nullptr);
    ~ReminderCheckButton() override;

    // The colour a store colour is drawn in: the palette's highlight where the store has none.
    static QColor color(StoreColor color);

    bool isDone() const { return m_done; }
    void setDone(bool done);
    const QColor& tint() const { return m_tint; }
    void setTint(QColor tint);
    qreal pixelSize() const { return m_pixelSize; }
    void setPixelSize(qreal pixelSize);
    // "circle" or "checkmark.circle.fill".
    QString symbol() const;
    const SymbolTransition& transition() const { return *m_symbol; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_pixelSize;
    QColor m_tint;
    bool m_done = false;
    SymbolTransition* m_symbol;
};

} // namespace pelvane
