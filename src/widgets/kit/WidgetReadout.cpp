#include "widgets/kit/WidgetReadout.h"

#include "widgets/kit/Accessibility.h"
#include "widgets/kit/RollingText.h"
#include "widgets/kit/SystemColors.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace pelvane {

namespace {

// Breaks `text` at word boundaries into lines of at most `width`; the last allowed line takes the
// rest, elided.
QStringList wrapped(const QString& text, const QFont& font, qreal width, int maximumLines)
{
    QStringList lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (lines.size() < maximumLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (lines.size() + 1 == maximumLines) {
            lines << QFontMetricsF(font).elidedText(
                text.mid(line.textStart()).trimmed(), Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

} // namespace

QFont WidgetReadout::Fitted::scaled(QFont font) const
{
    if (scale != 1)
        font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}

WidgetReadout::WidgetReadout(WidgetContext context, QString title, std::optional<QString> caption,
    Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent)
    , m_context(std::move(context))
    , m_title(std::move(title))
    , m_caption(std::move(caption))
    , m_alignment(alignment)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Read whole, as the text it stands for, not as the lines cut to fit.
    Accessibility::setShownText(this, [this] {
        QStringList parts {m_title};
        if (m_caption && !m_caption->isEmpty())
            parts << *m_caption;
        parts.removeAll(QString());
        return parts.join(QStringLiteral(", "));
    });
}

void WidgetReadout::setContext(WidgetContext context)
{
    m_context = std::move(context);
    forgetLayout();
    updateGeometry();
    update();
}

void WidgetReadout::setTitle(QString title)
{
    replaceTitle(std::move(title), std::nullopt);
}

void WidgetReadout::setNumericTitle(QString title, double value)
{
    replaceTitle(std::move(title), value);
}

void WidgetReadout::replaceTitle(QString title, std::optional<double> value)
{
    const QString shown = m_title;
    if (!m_figure.replace(m_title, std::move(title), value))
        return;
    // A clock's new second: nothing is measured or shaped, and only the digits that changed are
    // drawn anew (a rolling figure asks for the places it rolls itself).
    if (const std::optional<QRect> changed = retitledInPlace(shown)) {
        if (!m_figure.rolling())
            update(*changed);
        return;
    }
    const QString now = std::exchange(m_title, shown);
    const QSize hint = sizeHint();
    const Layout before = layOut();
    m_title = now;
    forgetLayout();
    // The layout around is asked again only when the readout wants another size.
    if (sizeHint() != hint)
        updateGeometry();
    const Layout after = layOut();
    if (after.titleFont != before.titleFont || after.lines.size() != before.lines.size()
        || after.lines.first().rect.top() != before.lines.first().rect.top()) {
        update();
        return;
    }
    // Else the characters that changed are drawn anew, and the rest of the line where it moved.
    if (!m_figure.rolling())
        update(changedRect(before.lines.first(), after.lines.first(), after.titleFont));
}

const WidgetReadout::Glyph& WidgetReadout::glyph(QChar character) const
{
    auto found = m_glyphs.constFind(character.unicode());
    if (found != m_glyphs.constEnd())
        return *found;
    const QFontMetricsF metrics(m_glyphFont);
    return *m_glyphs.insert(
        character.unicode(), Glyph {metrics.horizontalAdvance(character), metrics.boundingRect(character)});
}

std::optional<QRect> WidgetReadout::retitledInPlace(const QString& before)
{
    if (!m_layout || !m_layout->titleInPlace || m_title.size() != before.size())
        return std::nullopt;
    DrawnLine& line = m_layout->lines.first();
    if (line.text != before)
        return std::nullopt;
    // Digits of one advance (a font whose digits all share one, as a clock's) leave every other
    // character where it was and the line as wide as it was.
    const auto plainDigit = [](QChar c) {
        return c.isDigit() && (c.direction() == QChar::DirEN || c.direction() == QChar::DirL);
    };
    qreal x = line.rect.left();
    std::optional<QRectF> changed;
    for (qsizetype i = 0; i < m_title.size(); ++i) {
        const QChar was = before.at(i);
        const QChar now = m_title.at(i);
        const qreal advance = glyph(was).advance;
        if (was != now) {
            if (!plainDigit(was) || !plainDigit(now))
                return std::nullopt;
            const Glyph& drawn = glyph(now);
            if (drawn.advance != advance)
                return std::nullopt;
            // The digit's advance, and the rows its glyph reaches around the baseline.
            const QRectF place(x, drawn.bounds.top(), advance, drawn.bounds.height());
            changed = changed ? changed->united(place) : place;
        }
        x += advance;
    }
    if (!changed)
        return std::nullopt;
    line.text = m_title;
    if (m_layout->titleRun && m_layout->titleRun->run) {
        QGlyphRun& run = *m_layout->titleRun->run;
        QList<quint32> indexes = run.glyphIndexes();
        const QRawFont font = run.rawFont();
        for (qsizetype i = 0; i < m_title.size(); ++i) {
            if (m_title.at(i) == before.at(i))
                continue;
            int count = 1;
            const QChar character = m_title.at(i);
            if (!font.glyphIndexesForChars(&character, 1, &indexes[i], &count) || count != 1
                || indexes[i] == 0) {
                m_layout->titleRun.reset();
                break;
            }
        }
        if (m_layout->titleRun)
            run.setGlyphIndexes(indexes);
    }
    // A new digit's glyph may reach rows the line's others did not.
    QRectF& ink = m_layout->inks.first();
    ink.setTop(std::min(ink.top(), m_layout->titleBaseline + changed->top() - 2));
    ink.setBottom(std::max(ink.bottom(), m_layout->titleBaseline + changed->bottom() + 2));
    return lineRect(changed->left(), changed->right(), line.rect);
}

QRect WidgetReadout::lineRect(qreal left, qreal right, const QRectF& line) const
{
    // Glyphs reach a little past their advance.
    const qreal overhang = std::ceil(line.height() / 6);
    const QRectF part(left - overhang, line.top(), right - left + 2 * overhang, line.height());
    return part.toAlignedRect() & rect();
}

QRect WidgetReadout::changedRect(const DrawnLine& before, const DrawnLine& after, const QFont& font) const
{
    const QString& old = before.text;
    const QString& now = after.text;
    const qsizetype shorter = std::min(old.size(), now.size());
    qsizetype prefix = 0;
    while (prefix < shorter && old.at(prefix) == now.at(prefix))
        ++prefix;
    if (prefix > 0 && old.at(prefix - 1).isHighSurrogate())
        --prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && old.at(old.size() - 1 - suffix) == now.at(now.size() - 1 - suffix))
        ++suffix;
    if (suffix > 0 && old.at(old.size() - suffix).isLowSurrogate())
        --suffix;
    const QFontMetricsF metrics(font);
    // A line that kept its start keeps its first characters in place, one that kept its end its
    // last ones.
    qreal left = std::min(before.rect.left(), after.rect.left());
    qreal right = std::max(before.rect.right(), after.rect.right());
    if (before.rect.left() == after.rect.left())
        left += metrics.horizontalAdvance(old.left(prefix));
    if (before.rect.right() == after.rect.right())
        right -= metrics.horizontalAdvance(old.right(suffix));
    if (right <= left) {
        left = std::min(before.rect.left(), after.rect.left());
        right = std::max(before.rect.right(), after.rect.right());
    }
    return lineRect(left, right, after.rect);
}

void WidgetReadout::setCaption(std::optional<QString> caption)
{
    if (caption == m_caption)
        return;
    m_caption = std::move(caption);
    forgetLayout();
    updateGeometry();
    update();
}

WidgetReadout::Fitted WidgetReadout::fit(
    const QString& text, const QFont& font, qreal width, int maximumLines, qreal smallest)
{
    if (text.contains(u'\n')) {
        // Lines broken by the caller each keep their own line, shrunk alike to fit the widest.
        const QStringList given = text.split(u'\n').mid(0, std::max(1, maximumLines));
        Fitted fitted {1, {}};
        for (const QString& line : given)
            fitted.scale = std::min(fitted.scale, fit(line, font, width, 1, smallest).scale);
        const QFontMetricsF metrics(fitted.scaled(font));
        for (const QString& line : given)
            fitted.lines << metrics.elidedText(line, Qt::ElideRight, width);
        return fitted;
    }
    const qreal natural = QFontMetricsF(font).horizontalAdvance(text);
    if (natural <= width)
        return Fitted {1, {text}};
    qreal scale = width > 0 ? std::max(smallest, width / natural) : smallest;
    // Advances do not shrink exactly with the size (hinting rounds them): measured again at the
    // chosen size, a text still too wide steps down until it fits.
    for (int step = 0; step < 4 && scale > smallest; ++step) {
        const qreal advance = QFontMetricsF(Fitted {scale, {}}.scaled(font)).horizontalAdvance(text);
        if (advance <= width)
            return Fitted {scale, {text}};
        scale = std::max(smallest, scale * width / advance * 0.99);
    }
    const QFont smallestFont = Fitted {smallest, {}}.scaled(font);
    if (QFontMetricsF(smallestFont).horizontalAdvance(text) <= width)
        return Fitted {smallest, {text}};
    return Fitted {smallest, wrapped(text, smallestFont, width, std::max(1, maximumLines))};
}

WidgetReadout::Fitted WidgetReadout::fitInLines(
    const QString& text, const QFont& font, qreal width, int maximumLines, qreal smallest)
{
    if (width > 0 && !text.contains(u'\n')) {
        // From the full size down, in steps of 2 %, the first size at which the words break into
        // the lines allowed without one of them reaching past the width.
        for (qreal scale = 1; scale >= smallest - 1e-9; scale -= 0.02) {
            const qreal shown = std::max(scale, smallest);
            const QFont scaled = Fitted {shown, {}}.scaled(font);
            QTextLayout layout(text, scaled);
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            QStringList lines;
            bool fits = true;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                lines << text.mid(line.textStart(), line.textLength()).trimmed();
                if (lines.size() > maximumLines || line.naturalTextWidth() > width) {
                    fits = false;
                    break;
                }
            }
            layout.endLayout();
            // What QTextLayout measures and what the lines' metrics measure may differ by rounding.
            const QFontMetricsF metrics(scaled);
            fits = fits && std::ranges::all_of(lines, [&](const QString& line) {
                return metrics.horizontalAdvance(line) <= width;
            });
            if (fits)
                return Fitted {shown, lines};
        }
    }
    return fit(text, font, width, maximumLines, smallest);
}

std::optional<WidgetReadout::Fitted> WidgetReadout::fitLegibly(
    const QString& text, const QFont& font, qreal width, int maximumLines, qreal smallest)
{
    const qreal size = font.pointSizeF();
    const qreal floor = size > 0 ? std::min<qreal>(1, legiblePointSize / size) : 1;
    const Fitted fitted = fitInLines(text, font, width, maximumLines, std::max(smallest, floor));
    // Cut short or broken inside a word, it would read as another text.
    const QFontMetricsF metrics(fitted.scaled(font));
    const bool whole = fitted.lines.join(u' ') == text.simplified()
        && std::ranges::all_of(
            fitted.lines, [&](const QString& line) { return metrics.horizontalAdvance(line) <= width; });
    if (!whole)
        return std::nullopt;
    return fitted;
}

Qt::Alignment WidgetReadout::lineAlignment() const
{
    return isHorizontal(m_context.edge) ? m_alignment : Qt::AlignHCenter;
}

int WidgetReadout::captionLines() const
{
    return isHorizontal(m_context.edge) || m_headline ? 1 : 2;
}

void WidgetReadout::setHeadline(bool headline)
{
    if (headline == m_headline)
        return;
    m_headline = headline;
    forgetLayout();
    updateGeometry();
    update();
}

qreal WidgetReadout::titleMinimumScale() const
{
    if (m_titleMinimumScale)
        return *m_titleMinimumScale;
    if (m_headline)
        return headlineMinimumScale;
    return std::ranges::any_of(m_title, [](QChar c) { return c.isDigit(); }) ? figureMinimumScale
                                                                             : minimumScale;
}

void WidgetReadout::setTitleMinimumScale(std::optional<qreal> scale)
{
    if (scale == m_titleMinimumScale)
        return;
    m_titleMinimumScale = scale;
    forgetLayout();
    updateGeometry();
    update();
}

QFont WidgetReadout::titleFont() const
{
    return m_headline ? m_context.headlineFont() : m_context.titleFont();
}

void WidgetReadout::setTitleColor(std::optional<QColor> color)
{
    if (color == m_titleColor)
        return;
    m_titleColor = std::move(color);
    update();
}

void WidgetReadout::setOpacity(qreal opacity)
{
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    update();
}

void WidgetReadout::setCaptionColor(std::optional<QColor> color)
{
    if (color == m_captionColor)
        return;
    m_captionColor = std::move(color);
    update();
}

void WidgetReadout::forgetLayout()
{
    m_sizeHint.reset();
    m_layout.reset();
}

void WidgetReadout::resizeEvent(QResizeEvent* event)
{
    m_layout.reset();
    QWidget::resizeEvent(event);
}

void WidgetReadout::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange
        || event->type() == QEvent::StyleChange)
        forgetLayout();
    QWidget::changeEvent(event);
}

QSize WidgetReadout::sizeHint() const
{
    // Measured once per text: a clock asks for it every second.
    if (!m_sizeHint)
        m_sizeHint = measuredSize();
    return *m_sizeHint;
}

QSize WidgetReadout::measuredSize() const
{
    const QFontMetricsF title(titleFont());
    qreal width = title.horizontalAdvance(m_title);
    qreal height = title.height();
    if (m_caption) {
        const QFontMetricsF caption(m_context.captionFont());
        const QStringList lines = m_caption->split(u'\n').mid(0, captionLines());
        for (const QString& line : lines)
            width = std::max(width, caption.horizontalAdvance(line));
        height += spacingShare * m_context.referenceHeight() + caption.height() * lines.size();
    }
    return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
}

bool WidgetReadout::hasHeightForWidth() const
{
    return m_caption && captionLines() > 1;
}

int WidgetReadout::heightForWidth(int width) const
{
    const QFont font = titleFont();
    qreal height = QFontMetricsF(fit(m_title, font, width, 1, titleMinimumScale()).scaled(font)).height();
    if (m_caption) {
        const Fitted caption = fittedCaption(width);
        height += spacingShare * m_context.referenceHeight()
            + QFontMetricsF(caption.scaled(m_context.captionFont())).height() * caption.lines.size();
    }
    return static_cast<int>(std::ceil(height));
}

const WidgetReadout::Layout& WidgetReadout::layOut() const
{
    if (!m_layout)
        m_layout = laidOut();
    return *m_layout;
}

bool WidgetReadout::changesInPlace(const Fitted& title, const QFont& font, qreal advance) const
{
    // A title shown whole at its size, left to right, whose advance is the sum of its characters'
    // (no pair of them kerned), keeps every character in place when a digit changes for one as wide.
    if (title.scale != 1 || title.lines.size() != 1 || title.lines.first() != m_title
        || layoutDirection() != Qt::LeftToRight)
        return false;
    if (font != m_glyphFont) {
        m_glyphFont = font;
        m_glyphs.clear();
    }
    qreal sum = 0;
    for (const QChar c : m_title) {
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirNSM:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
        case QChar::DirFSI:
            return false;
        default:
            break;
        }
        if (c.isSurrogate())
            return false;
        sum += glyph(c).advance;
    }
    return std::abs(sum - advance) < 1e-6;
}

WidgetReadout::Fitted WidgetReadout::fittedCaption(qreal width) const
{
    // A caption that may take two lines breaks between its words at the largest size that lets it,
    // and only then shrinks on one line.
    const int lines = captionLines();
    return lines > 1 ? fitInLines(*m_caption, m_context.captionFont(), width, lines)
                     : fit(*m_caption, m_context.captionFont(), width, lines);
}

WidgetReadout::Layout WidgetReadout::laidOut() const
{
    const qreal width = this->width();
    Fitted title = fit(m_title, titleFont(), width, 1, titleMinimumScale());
    std::optional<Fitted> caption;
    if (m_caption)
        caption = fittedCaption(width);
    const qreal spacing = spacingShare * m_context.referenceHeight();
    const auto heightOf = [&](const Fitted& fittedTitle, const std::optional<Fitted>& fittedCaption) {
        qreal height = QFontMetricsF(fittedTitle.scaled(titleFont())).height();
        if (fittedCaption)
            height += spacing
                + QFontMetricsF(fittedCaption->scaled(m_context.captionFont())).height()
                    * fittedCaption->lines.size();
        return height;
    };
    // A readout lower than its lines (a font that runs taller than the one its room was made for)
    // shrinks all of them alike until they fit its height; a smaller font keeps each line within
    // the width.
    const qreal room = height();
    if (room > 0) {
        qreal total = heightOf(title, caption);
        qreal shrunk = 1;
        for (int step = 0; step < 6 && total > room; ++step) {
            const qreal fonts = total - (caption ? spacing : 0);
            const qreal factor
                = std::max(lowestHeightScale / shrunk, (room - (total - fonts)) / fonts * 0.99);
            if (factor >= 1)
                break;
            shrunk *= factor;
            title.scale *= factor;
            if (caption)
                caption->scale *= factor;
            total = heightOf(title, caption);
        }
    }
    Layout layout;
    layout.titleFont = title.scaled(titleFont());
    if (caption)
        layout.captionFont = caption->scaled(m_context.captionFont());

    const QFontMetricsF titleMetrics(layout.titleFont);
    const QFontMetricsF captionMetrics(layout.captionFont);
    const qreal titleHeight = titleMetrics.height();
    const qreal captionLineHeight = captionMetrics.height();
    qreal total = titleHeight;
    if (caption)
        total += spacing + captionLineHeight * caption->lines.size();

    const Qt::Alignment horizontal = lineAlignment();
    // The box of `text` on a line of the readout's width at `y`, placed as the alignment places it.
    const auto box = [&](const QString& text, const QFontMetricsF& metrics, qreal y, qreal height) {
        const qreal advance = std::min(width, metrics.horizontalAdvance(text));
        qreal x = 0;
        if (horizontal & Qt::AlignHCenter)
            x = (width - advance) / 2;
        else if (QGuiApplication::isRightToLeft() == !(horizontal & (Qt::AlignTrailing | Qt::AlignRight)))
            x = width - advance;
        return QRectF(x, y, advance, height);
    };
    // A line is drawn centred on its box, which is as high as the font: its baseline lies an ascent
    // down. A pixel of smoothing around the glyphs, and one for rounding.
    const auto ink = [&](const QString& text, const QFontMetricsF& metrics, qreal y) {
        const QRectF glyphs = metrics.boundingRect(text);
        const qreal baseline = y + metrics.ascent();
        return QRectF(0, baseline + glyphs.top() - 2, width, glyphs.height() + 4);
    };
    qreal y = (height() - total) / 2;
    const QString titleText = title.lines.value(0);
    layout.lines << DrawnLine {titleText, box(titleText, titleMetrics, y, titleHeight)};
    layout.inks << ink(titleText, titleMetrics, y);
    layout.titleBaseline = y + titleMetrics.ascent();
    layout.titleInPlace = changesInPlace(title, layout.titleFont, layout.lines.first().rect.width());
    if (!caption)
        return layout;
    y += titleHeight + spacing;
    for (const QString& line : caption->lines) {
        layout.lines << DrawnLine {line, box(line, captionMetrics, y, captionLineHeight)};
        layout.inks << ink(line, captionMetrics, y);
        y += captionLineHeight;
    }
    return layout;
}

void WidgetReadout::drawStraight(QPainter& painter, qsizetype index, const QRectF& area,
    Qt::Alignment alignment, const QString& text) const
{
    // A title whose digits change in place is shaped once: its glyphs are drawn where the shaping
    // put them, each new digit's glyph in its place, as the text's own drawing would draw them.
    if (index == 0 && m_layout && m_layout->titleInPlace && m_layout->lines.first().text == text
        && (alignment & Qt::AlignVCenter) && (alignment & (Qt::AlignHCenter | Qt::AlignLeft))) {
        std::optional<TitleRun>& shaped = m_layout->titleRun;
        if (!shaped || shaped->font != painter.font())
            shaped = shapedTitle(text, painter.font(), painter.device());
        if (shaped->run) {
            const TitleRun& title = *m_layout->titleRun;
            const qreal x
                = alignment & Qt::AlignHCenter ? area.x() + (area.width() - title.advance) / 2 : area.x();
            painter.drawGlyphRun(QPointF(x, area.y() + (area.height() - title.height) / 2), *title.run);
            return;
        }
    }
    painter.drawText(area, int(alignment) | Qt::TextSingleLine, text);
}

WidgetReadout::TitleRun WidgetReadout::shapedTitle(
    const QString& text, const QFont& font, const QPaintDevice* device)
{
    // Drawn as text, without a glyph run of its own.
    const TitleRun unshaped {font, std::nullopt, 0, 0};
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid())
        return unshaped;
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // One glyph for each character, each the font's own for it: no fallback font, ligature or
    // contextual form, so a digit's glyph can be put in place of another's.
    if (runs.size() != 1 || runs.first().glyphIndexes().size() != text.size())
        return unshaped;
    const QGlyphRun& run = runs.first();
    if (run.rawFont().glyphIndexesForString(text) != run.glyphIndexes())
        return unshaped;
    return TitleRun {font, run, line.horizontalAdvance(), line.ascent() + line.descent()};
}

void WidgetReadout::drawLine(QPainter& painter, qsizetype index, const QRectF& area, Qt::Alignment alignment,
    const QString& text) const
{
    const int flags = int(alignment) | Qt::TextSingleLine;
    // Pictures are kept in whole device pixels only.
    const QTransform device = painter.deviceTransform();
    if (device.type() > QTransform::TxTranslate || device.dx() != std::floor(device.dx())
        || device.dy() != std::floor(device.dy())) {
        drawStraight(painter, index, area, alignment, text);
        return;
    }
    if (m_pictures.size() <= index)
        m_pictures.resize(index + 1);
    LinePicture& kept = m_pictures[index];
    const QColor color = painter.pen().color();
    if (kept.text != text || kept.font != painter.font() || kept.color != color || kept.area != area)
        kept = LinePicture {text, painter.font(), color, area, 0, {}, {}};
    if (++kept.draws < 2) {
        drawStraight(painter, index, area, alignment, text);
        return;
    }
    if (kept.image.isNull()) {
        // Glyphs reach a little past the line's box.
        const qreal margin = std::ceil(area.height() / 4);
        const QRect whole = area.adjusted(-margin, -margin, margin, margin).toAlignedRect();
        kept.image = QImage(whole.size(), QImage::Format_ARGB32_Premultiplied);
        kept.image.fill(Qt::transparent);
        QPainter picture(&kept.image);
        picture.setRenderHints(painter.renderHints());
        picture.setFont(painter.font());
        picture.setPen(painter.pen());
        picture.translate(-whole.topLeft());
        picture.drawText(area, flags, text);
        kept.position = whole.topLeft();
    }
    painter.drawImage(kept.position, kept.image);
}

QList<WidgetReadout::DrawnLine> WidgetReadout::drawnLines() const
{
    return layOut().lines;
}

void WidgetReadout::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setOpacity(m_opacity);
    const Layout& layout = layOut();
    const Qt::Alignment horizontal = lineAlignment() | Qt::AlignVCenter;
    // A repaint of something behind the readout (the waves of a glass) may reach only one of its
    // lines: the others are not shaped and drawn again. A rolling title moves beyond its glyphs.
    const QRect repainted = event->rect();
    const QRectF titleLine = layout.lines.first().rect;
    const QRectF titleArea(0, titleLine.y(), width(), titleLine.height());
    RollingText* rolling = m_figure.rolling();
    if ((rolling && rolling->isRolling()) || layout.inks.first().intersects(repainted)) {
        painter.setFont(layout.titleFont);
        painter.setPen(m_titleColor.value_or(SystemColors::primary()));
        if (rolling && rolling->isRolling())
            rolling->paint(painter, titleArea, horizontal, Qt::ElideRight);
        else if (rolling)
            drawLine(painter, 0, titleArea, horizontal,
                rolling->stillText(painter, titleArea, horizontal, Qt::ElideRight));
        else
            drawLine(painter, 0, titleArea, horizontal, layout.lines.first().text);
    }
    painter.setFont(layout.captionFont);
    painter.setPen(m_captionColor.value_or(SystemColors::secondaryLabel()));
    for (qsizetype i = 1; i < layout.lines.size(); ++i) {
        const QRectF line = layout.lines[i].rect;
        if (!layout.inks[i].intersects(repainted))
            continue;
        drawLine(painter, i, QRectF(0, line.y(), width(), line.height()), horizontal, layout.lines[i].text);
    }
}

} // namespace pelvane
