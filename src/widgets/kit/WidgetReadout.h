#pragma once

#include "widgets/kit/RollingFigure.h"
#include "widgets/kit/WidgetContext.h"

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QPaintDevice;
class QPainter;

namespace pelvane {

// A widget's large value (a time, a count, a temperature) in the context's title font, with an
// optional short caption under it. On a bottom Dock the lines keep the caller's alignment and the
// caption stays on one line; on a side Dock both are centred and the caption may take two lines.
// A line too wide for the widget first shrinks, down to 70 % of its size, and is then cut short; a
// figure (a title with a digit: a time, a count, a temperature) shrinks further before it is cut, as
// does a readout too low for its lines. As a headline (a name over a hint, such as "Alarm" over "Set a time")
// the first line takes the smaller headline font and the caption one line on every edge.
class WidgetReadout : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal minimumScale = 0.7;
    // A headline is one name ("Countdown"), never a figure: it may shrink further before it is cut,
    // since the sans-serif fonts of Linux desktops run wider than the system font its size was made
    // for.
    static constexpr qreal headlineMinimumScale = 0.6;
    // A figure cut short reads as another figure ("10:08 …" for "10:08 PM"), and the sans-serif
    // fonts of Linux desktops run wider than the system font its room was made for: a title with a
    // digit may shrink this far before it is cut.
    static constexpr qreal figureMinimumScale = 0.55;
    static constexpr qreal spacingShare = 0.04;
    // How far a readout too low for its lines shrinks them, beyond what their widths asked for.
    static constexpr qreal lowestHeightScale = 0.6;

    // A line as drawn, in the readout's coordinates: its text (cut short when it did not fit) and
    // the box its glyphs advance through.
    struct DrawnLine {
        QString text;
        QRectF rect;
    };

    // A text fitted to a width: the scale its font is drawn at and the lines shown.
    struct Fitted {
        qreal scale = 1;
        QStringList lines;

        // `font` at this scale.
        QFont scaled(QFont font) const;
    };

    // `alignment` is Qt::AlignLeading or Qt::AlignHCenter.
    WidgetReadout(WidgetContext context, QString title, std::optional<QString> caption = std::nullopt,
        Qt::Alignment alignment = Qt::AlignLeading, QWidget* parent = nullptr);

    const WidgetContext& context() const { return m_context; }
    void setContext(WidgetContext context);
    const QString& title() const { return m_title; }
    void setTitle(QString title);
    // Like setTitle for a figure: while the readout is shown, the characters that changed roll to
    // their new values, up when `value` grew and down when it fell.
    void setNumericTitle(QString title, double value);
    // The roll of the title, once a figure was given.
    RollingText* rolling() const { return m_figure.rolling(); }
    const std::optional<QString>& caption() const { return m_caption; }
    void setCaption(std::optional<QString> caption);
    // The title's colour; none draws it in the primary colour of the current appearance.
    void setTitleColor(std::optional<QColor> color);
    // The caption's colour; none draws it in the secondary colour of the current appearance.
    void setCaptionColor(std::optional<QColor> color);
    // The opacity the texts are drawn at, which the readout paints itself: a view in a widget's
    // rounded cut cannot carry an effect of its own.
    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity);
    // How far the title may shrink before it is cut: `minimumScale` unless said otherwise (a
    // headline's own, a figure's own). A figure that must read whole in a narrow column may go
    // further.
    qreal titleMinimumScale() const;
    void setTitleMinimumScale(std::optional<qreal> scale);
    bool isHeadline() const { return m_headline; }
    void setHeadline(bool headline);
    // The title's font before any shrinking: the context's title font, or its headline font.
    QFont titleFont() const;

    // The lines as the next paint draws them, title first.
    QList<DrawnLine> drawnLines() const;

    // `text` in `font` within `width` (a line break in it starts a new line, of at most
    // `maximumLines`, each shrunk alike and cut short): unchanged when it fits; else shrunk just enough to
    // fit, but not below 70 %; at 70 % wrapped into at most `maximumLines` lines, the last one elided.
    // `smallest` is the scale it may shrink to.
    static Fitted fit(const QString& text, const QFont& font, qreal width, int maximumLines = 1,
        qreal smallest = minimumScale);
    // `text` in `font` broken between words into at most `maximumLines` lines of `width`, at the
    // largest scale down to `smallest` at which no word is cut; failing that as fit() gives it.
    static Fitted fitInLines(
        const QString& text, const QFont& font, qreal width, int maximumLines, qreal smallest = minimumScale);

    // Below this size a text cannot be read on screen.
    static constexpr qreal legiblePointSize = 6;
    // `text` in `font` broken between words into at most `maximumLines` lines of `width` as fitInLines()
    // breaks it, shrunk down to `smallest` but never below legibility (nor at all where `font` is
    // already smaller): none where it cannot be read whole so, and is better left out.
    static std::optional<Fitted> fitLegibly(
        const QString& text, const QFont& font, qreal width, int maximumLines, qreal smallest = minimumScale);

    // The horizontal alignment the lines take on this context's edge.
    Qt::Alignment lineAlignment() const;

    QSize sizeHint() const override;
    // On a side Dock a caption may wrap: the height the lines take at `width`.
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int captionLines() const;
    // The caption fitted to `width`.
    Fitted fittedCaption(qreal width) const;
    // A title shaped once, whose glyphs are drawn again as its digits change: its glyphs, none when
    // they cannot stand for its characters one by one, and the advance and height of its line.
    struct TitleRun {
        QFont font;
        std::optional<QGlyphRun> run;
        qreal advance = 0;
        qreal height = 0;
    };
    static TitleRun shapedTitle(const QString& text, const QFont& font, const QPaintDevice* device);
    struct Layout {
        QFont titleFont;
        QFont captionFont;
        QList<DrawnLine> lines;
        // The rows each line's glyphs reach, the whole width across.
        QList<QRectF> inks;
        // The title's baseline, and whether a digit of it may change in place (see retitledInPlace).
        qreal titleBaseline = 0;
        bool titleInPlace = false;
        // Made at the first straight drawing of such a title.
        std::optional<TitleRun> titleRun;
    };
    // A character of the title font: its advance and the box of its glyph around its origin.
    struct Glyph {
        qreal advance = 0;
        QRectF bounds;
    };
    const Glyph& glyph(QChar character) const;
    // Whether the fitted title, drawn in `font` over `advance`, may have its digits changed in place.
    bool changesInPlace(const Fitted& title, const QFont& font, qreal advance) const;
    // The layout and the size, kept until the texts, fonts or width change.
    const Layout& layOut() const;
    Layout laidOut() const;
    QSize measuredSize() const;
    void forgetLayout();
    void replaceTitle(QString title, std::optional<double> value);
    // A line drawn a second time unchanged (behind it a glass's waves move, say) is drawn from a
    // picture of it from then on, so its text is not shaped anew on every frame; a line that changes
    // each time (a clock's seconds) is drawn straight.
    struct LinePicture {
        QString text;
        QFont font;
        QColor color;
        QRectF area;
        int draws = 0;
        QImage image;
        QPointF position;
    };
    void drawLine(QPainter& painter, qsizetype index, const QRectF& area, Qt::Alignment alignment,
        const QString& text) const;
    void drawStraight(QPainter& painter, qsizetype index, const QRectF& area, Qt::Alignment alignment,
        const QString& text) const;
    // Where a title line drawn as `after` in `font` differs from one drawn as `before`.
    QRect changedRect(const DrawnLine& before, const DrawnLine& after, const QFont& font) const;
    // The part of `line` from `left` to `right`, with what its glyphs reach beyond their advances.
    QRect lineRect(qreal left, qreal right, const QRectF& line) const;
    // When the title changed from `before` only in digits of the same advance, the layout is kept as it
    // is, the title put in its line, and the changed part of the line given; else none.
    std::optional<QRect> retitledInPlace(const QString& before);

    WidgetContext m_context;
    QString m_title;
    std::optional<QString> m_caption;
    Qt::Alignment m_alignment;
    std::optional<QColor> m_titleColor;
    std::optional<QColor> m_captionColor;
    qreal m_opacity = 1;
    bool m_headline = false;
    std::optional<qreal> m_titleMinimumScale;
    RollingFigure m_figure {*this};
    mutable std::optional<Layout> m_layout;
    mutable std::optional<QSize> m_sizeHint;
    mutable QList<LinePicture> m_pictures;
    // The characters of the title font measured so far, for titles that change in place.
    mutable QFont m_glyphFont;
    mutable QHash<char16_t, Glyph> m_glyphs;
};

} // namespace pelvane
