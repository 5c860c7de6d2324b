#pragma once

#include "widgets/kit/WidgetContext.h"

#include <QString>
#include <QWidget>

namespace pelvane {

// The "seconds" clock on a side Dock, where a whole time with seconds is too wide: three centred
// lines, the hours and minutes in the title font, a colon and the seconds in the headline font
// (secondary colour), and the date line in the caption font (secondary colour). A line too wide
// shrinks to 70 % of its size and is then cut short.
class ClockColumn final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal spacingShare = 0.02;

    struct Lines {
        QString time;
        QString seconds;
        QString date;

        friend bool operator==(const Lines&, const Lines&) = default;
    };

    explicit ClockColumn(WidgetContext context, QWidget* parent = nullptr);

    void setContext(WidgetContext context);
    const Lines& lines() const { return m_lines; }
    void setLines(Lines lines);

    // The lines as drawn at the current size, each cut short where it did not fit.
    QStringList drawnLines() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // A line as drawn: its text, cut to fit, its font and its row across the column.
    struct Row {
        QString text;
        QFont font;
        QRectF rect;
    };
    QList<Row> rows() const;
    QFont secondsFont() const;

    WidgetContext m_context;
    Lines m_lines;
};

} // namespace pelvane
