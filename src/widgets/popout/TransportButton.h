#pragma once

#include <QAbstractButton>

namespace pelvane {

class HoverTracker;
class SymbolTransition;

// A borderless symbol button with a round highlight while the pointer is over it; its whole frame
// (1.8 × 1.6 of the symbol's size) takes clicks. A new symbol replaces the old one with the kit's
// symbol transition. Tab reaches it and rings it; its owner names it for screen readers.
class TransportButton final : public QAbstractButton {
    Q_OBJECT
public:
    TransportButton(QString symbol, qreal size, std::function<void()> action, QWidget* parent = nullptr);

    const QString& symbol() const;
    void setSymbol(QString symbol);
    const SymbolTransition& transition() const { return *m_symbol; }
    bool isHovered() const { return m_hovered; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SymbolTransition* m_symbol;
    qreal m_size;
    bool m_hovered = false;
    HoverTracker* m_hover;
};

} // namespace pelvane
