#pragma once

#include "widgets/kit/RollingFigure.h"
#include "widgets/kit/SystemColors.h"

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <optional>

namespace pelvane {

// One line of plain text in a given font and colour, cut short with an ellipsis when it does not
// fit. Its width hint is the whole text; it accepts any narrower width. A text is measured once for
// each font and width, not at every repaint. Allowed more lines, a text too wide breaks between its
// words at the largest size that lets it (down to the minimum scale) before it shrinks on one line.
class ElidedLabel : public QWidget {
    Q_OBJECT
public:
    explicit ElidedLabel(QString text = {}, QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    void setText(QString text);
    // Like setText for a figure: while the label is shown, the characters that changed roll to
    // their new values, up when `value` grew and down when it fell.
    void setNumericText(QString text, double value);
    // The roll of the figure, once a figure was given.
    RollingText* rolling() const { return m_figure.rolling(); }
    // The colour; none draws in the primary label colour of the current appearance.
    void setColor(QColor color);
    // The colour of the current appearance, taken at each repaint so that it follows a change.
    void setColor(QColor (*color)(SystemColors::Appearance));
    void setAlignment(Qt::Alignment alignment);
    // Where the ellipsis goes; at the end unless said otherwise.
    void setElideMode(Qt::TextElideMode mode);
    // Lets a text too wide shrink, down to `scale` of the font's size, before it is cut short; 1,
    // no shrinking, unless said otherwise.
    void setMinimumScale(qreal scale);
    // How many lines a text too wide may take; 1 unless said otherwise. A figure that rolls keeps one.
    void setMaximumLines(int lines);
    int maximumLines() const { return m_maximumLines; }
    // How far lines squeezed into a label lower than them shrink to its height.
    static constexpr qreal lowestHeightScale = 0.6;

    // Sets `font` shrunk just enough for the text to fit `width` on one line, not below
    // `minimumScale` of its size, and gives the text's size in it, no wider than `width`. A pixel of
    // the width is kept spare for the rounding of the label's frame to whole pixels.
    QSizeF setFittingFont(const QFont& font, qreal width, qreal minimumScale);

    // The font the text is drawn in at the current width.
    QFont shownFont() const;

    // The text as it is drawn at the current width, its lines joined by line breaks.
    QString shownText() const;
    // The lines drawn at the current width.
    QStringList shownLines() const;
    // The height of the lines at `width`, in the fonts they are drawn in there.
    qreal linesHeight(qreal width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString m_text;
    RollingFigure m_figure {*this};
    QColor m_color;
    QColor (*m_colorOf)(SystemColors::Appearance) = nullptr;
    Qt::Alignment m_alignment = Qt::AlignLeading | Qt::AlignVCenter;
    Qt::TextElideMode m_elideMode = Qt::ElideRight;
    qreal m_minimumScale = 1;
    int m_maximumLines = 1;

    // What a text measured to in one font at one width; measured again when any of them changes.
    struct Measured {
        QString text;
        QFont font;
        int width = 0;
        int height = 0;
        qreal minimumScale = 1;
        Qt::TextElideMode elideMode = Qt::ElideRight;
        int maximumLines = 1;
        QFont shownFont;
        QStringList shownLines;
    };
    const Measured& measured() const;
    // At `width`, within `room` of height when it is not 0.
    Measured measure(qreal width, qreal room) const;
    bool wraps() const;
    mutable std::optional<Measured> m_measured;
    // The width hint of a text in a font.
    mutable std::optional<std::pair<std::pair<QString, QFont>, QSize>> m_hint;
};

} // namespace pelvane
