#pragma once

#include "widgets/kit/RollingFigure.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <optional>

namespace pelvane {

// One text of the AI usage tile in a given font: shrunk down to 70 % when too wide, then wrapped
// into at most `maximumLines` lines and cut short, as the widget readouts fit theirs.
class AIUsageText final : public QWidget {
    Q_OBJECT
public:
    explicit AIUsageText(QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    void setText(QString text);
    // Like setText for a figure on one line: while the text is shown, the characters that changed
    // roll to their new values, up when `value` grew and down when it fell.
    void setNumericText(QString text, double value);
    // The roll of the figure, once a figure was given.
    RollingText* rolling() const { return m_figure.rolling(); }
    void setFont(QFont font);
    // None draws in the primary colour, else the secondary one.
    void setSecondary(bool secondary);
    void setAlignment(Qt::Alignment alignment);
    void setMaximumLines(int lines);

    // The lines drawn at the current width.
    QStringList shownLines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QFont m_font;
    bool m_secondary = false;
    Qt::Alignment m_alignment = Qt::AlignHCenter;
    int m_maximumLines = 1;
    RollingFigure m_figure {*this};
};

} // namespace pelvane
