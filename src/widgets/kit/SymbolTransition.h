#pragma once

#include "widgets/kit/Spring.h"

#include <QColor>
#include <QObject>
#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace pelvane {

class SpringValue;

// A symbol that changes to another with the replace transition: the old one shrinks and fades away
// while the new one grows in from half its size, along a short spring (play and pause swap this
// way). A view owns one, calls `setSymbol` when its symbol changes and `paint` from its paintEvent;
// `changed` asks for a repaint while the swap runs. A change the user cannot see (the view hidden,
// its window concealed) lands at once, and nothing runs once the swap is over.
class SymbolTransition final : public QObject {
    Q_OBJECT
public:
    static constexpr Spring replaceSpring {0.3, 0.85};
    // The size the new symbol grows from and the old one shrinks to, as a share of its own.
    static constexpr qreal smallestScale = 0.5;

    SymbolTransition(QString symbol, QWidget& view);

    const QString& symbol() const { return m_symbol; }
    // The symbol fading away while a swap runs; empty otherwise.
    const QString& leaving() const;
    void setSymbol(QString symbol);
    bool isRunning() const;
    SpringValue& motion() const { return *m_motion; }
    // Ends a swap at once: the new symbol stands alone.
    void finish();

    // Draws the symbol, or the two halves of a swap, centred in `box`.
    void paint(QPainter& painter, const QRectF& box, const QColor& color, qreal pixelSize) const;

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_view;
    SpringValue* m_motion;
    QString m_symbol;
    QString m_leaving;
};

} // namespace pelvane
