#pragma once

#include "widgets/kit/WidgetContext.h"

#include <QColor>
#include <QDropEvent>
#include <QString>
#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace pelvane {

class SpringValue;
class WidgetCard;

// The face of the shortcut and AirDrop tiles: a glyph over a title, centred on the widget card. The
// title takes one line on a bottom Dock and up to two on a side Dock, shrinking to 70 % before it
// is cut short. The glyph can pulse, for as long as something runs or a drag hovers.
class ActionLabel final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal glyphShare = 0.3;
    static constexpr qreal spacingShare = 0.06;
    static constexpr int pulseMilliseconds = 1000;
    static constexpr qreal pulseLowest = 0.35;

    ActionLabel(WidgetContext context, QString symbol, QColor glyphColor, QWidget* parent = nullptr);

    void setContext(WidgetContext context);
    const QString& title() const { return m_title; }
    // None draws the title in the primary colour.
    void setTitle(QString title, std::optional<QColor> color = std::nullopt);
    std::optional<QColor> titleColor() const { return m_titleColor; }
    bool isPulsing() const;
    void setPulsing(bool pulsing);
    // The title's lines as drawn at the current size.
    QStringList titleLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    WidgetContext m_context;
    QString m_symbol;
    QColor m_glyphColor;
    QString m_title;
    std::optional<QColor> m_titleColor;
    WidgetCard* m_card;
    QVariantAnimation* m_pulse;
};

// Answers a drag or a drop on an action tile: taken as a copy (a move would let the source delete what
// nothing moved), or refused. Gives `taken`.
inline bool answerAsCopy(QDropEvent& event, bool taken)
{
    if (!taken) {
        event.ignore();
        return false;
    }
    event.setDropAction(Qt::CopyAction);
    event.accept();
    return true;
}

// The accent border over a tile while a drag it takes hovers on it: 2 points inside the tile's
// rounded edge, growing and shrinking along the content spring.
class DropHighlight final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal borderWidth = 2;
    static constexpr qreal cornerShare = 0.24;

    explicit DropHighlight(WidgetContext context, QWidget* parent = nullptr);

    void setContext(WidgetContext context);
    bool isTargeted() const { return m_targeted; }
    void setTargeted(bool targeted);
    // The border's width as drawn now.
    qreal shownWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    WidgetContext m_context;
    bool m_targeted = false;
    SpringValue* m_width;
};

} // namespace pelvane
