/*
 * Paints a rounded glyph tile in place of calendar or reminder content, with words beside or below
 * it when the service is missing and there is room. layOut() works out the glyph, font and lines
 * from the current size, context and access; painting and the geometry getters each call it
 * afresh, so there is no stored layout to keep in step. Access changes come in through
 * followAccess(), which renews the tooltip and repaints.
 */
#include "widgets/calendar/EventStoreAccessPrompt.h"

#include "widgets/calendar/EventStoreService.h"
#include "widgets/kit/Accessibility.h"
#include "widgets/kit/GlyphStack.h"
#include "widgets/kit/RoundedShape.h"
#include "widgets/kit/Symbols.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/WidgetReadout.h"
#include "widgets/popout/WidgetPopoutController.h"

#include <QFontMetricsF>
#include <QPainter>

namespace pelvane {

EventStoreAccessPrompt::EventStoreAccessPrompt(WidgetContext context, EntityType type, QWidget* parent)
    : EventStoreAccessPrompt(std::move(context), type, EventStoreService::shared(), parent)
{ }

EventStoreAccessPrompt::EventStoreAccessPrompt(
    WidgetContext context, EntityType type, EventStoreService* service, QWidget* parent)
    : TappableWidget(std::move(context), parent)
    , m_type(type)
    , m_service(service)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Read by a screen reader as what it says, also where the tile is too small for the words and
    // only its tooltip says them: the tile is called "Calendar, No calendar service".
    Accessibility::setShownText(
        this, [this] { return tellsMissingService() ? EventStoreService::noServiceText() : QString(); });
    // Events and reminders have separate access, so the prompt listens to the signal of its own
    // type alone.
    if (m_service)
        connect(m_service,
            type == EntityType::event ? &EventStoreService::eventAccessChanged
                                      : &EventStoreService::reminderAccessChanged,
            this, &EventStoreAccessPrompt::followAccess);
    // The signal tells of later changes; the tooltip for the present state has to be set here.
    followAccess();
}

bool EventStoreAccessPrompt::tellsMissingService() const
{
    // Denied access is told in the same words as having no service. In other states the glyph
    // stands without words.
    return !m_service || m_service->access(m_type) == EventStoreAccess::denied;
}

void EventStoreAccessPrompt::followAccess()
{
    setToolTip(tellsMissingService() ? EventStoreService::noServiceExplanation() : QString());
    update();
}

bool EventStoreAccessPrompt::isWide(const WidgetContext& context)
{
    // Judged by the style's nominal size, not the widget's present one, and a size equal to the
    // limit counts as wide. Whether the words really fit is tested later, in layOut().
    return isHorizontal(context.edge) ? context.style.width >= wideBottomWidth
                                      : context.style.verticalHeight >= wideSideHeight;
}

QString EventStoreAccessPrompt::symbolName(EntityType type)
{
    return type == EntityType::event ? QStringLiteral("calendar") : QStringLiteral("checklist");
}

EventStoreAccessPrompt::Layout EventStoreAccessPrompt::layOut() const
{
    const WidgetContext& c = context();
    const qreal h = c.referenceHeight();
    const qreal s = glyphShare * h;
    const QRectF inner = QRectF(rect()).marginsRemoved(c.padding());
    Layout layout;
    // Leaves the lines empty, which is how paintEvent() knows there is no text. When the fit has
    // failed, the font and alignment are already set and stay in the result.
    const auto alone = [&] {
        layout.glyph = QRectF(0, 0, s, s);
        layout.glyph.moveCenter(QRectF(rect()).center());
        return layout;
    };
    if (!isWide(c) || !tellsMissingService())
        return alone();
    const bool bottom = isHorizontal(c.edge);
    layout.font = bottom ? c.headlineFont() : c.captionFont();
    layout.alignment = bottom ? Qt::AlignLeading : Qt::AlignHCenter;
    // Broken between its words before it shrinks; where it could not be read whole so, the glyph
    // stands alone and the words are left to the tooltip and the screen reader.
    if (bottom) {
        // Glyph first, the text beside it taking the rest of the width, the two centred across.
        const qreal gap = GlyphStack::bottomSpacingShare * h;
        // With an inner width of 100, a glyph of 20 and a gap of 5, the words get 75; in a tile
        // too narrow for the glyph they get 0, not a negative width.
        const qreal width = std::max<qreal>(0, inner.width() - s - gap);
        const auto fitted = WidgetReadout::fitLegibly(
            EventStoreService::noServiceText(), layout.font, width, bottomLines, minimumScale);
        if (!fitted)
            return alone();
        layout.font = fitted->scaled(layout.font);
        layout.lines = fitted->lines;
        // Measured with the font after scaling, so the assignment above has to come first.
        // paintEvent() advances by the same line height, which makes the lines fill the text
        // rectangle exactly.
        const qreal textHeight = QFontMetricsF(layout.font).height() * layout.lines.size();
        layout.glyph = QRectF(inner.left(), inner.center().y() - s / 2, s, s);
        layout.text
            = QRectF(layout.glyph.right() + gap, inner.center().y() - textHeight / 2, width, textHeight);
        return layout;
    }
    // The glyph above the text, the two centred in the tile.
    const qreal gap = GlyphStack::sideSpacingShare * h;
    const auto fitted = WidgetReadout::fitLegibly(
        EventStoreService::noServiceText(), layout.font, inner.width(), sideLines, minimumScale);
    if (!fitted)
        return alone();
    layout.font = fitted->scaled(layout.font);
    layout.lines = fitted->lines;
    const qreal textHeight = QFontMetricsF(layout.font).height() * layout.lines.size();
    // Glyph, gap and text are centred as one block: in an inner height of 60, a glyph of 20, a gap
    // of 4 and text of 24 make 48, so the block starts 6 below the inner top.
    const qreal top = inner.center().y() - (s + gap + textHeight) / 2;
    layout.glyph = QRectF(inner.center().x() - s / 2, top, s, s);
    layout.text = QRectF(inner.left(), top + s + gap, inner.width(), textHeight);
    return layout;
}

QRectF EventStoreAccessPrompt::glyphRect() const
{
    return layOut().glyph;
}

QStringList EventStoreAccessPrompt::textLines() const
{
    return layOut().lines;
}

QRectF EventStoreAccessPrompt::textRect() const
{
    return layOut().text;
}

QFont EventStoreAccessPrompt::textFont() const
{
    return layOut().font;
}

void EventStoreAccessPrompt::click()
{
    if (WidgetPopoutController* controller = WidgetPopoutController::shared())
        controller->toggle(context());
}

void EventStoreAccessPrompt::contextChanged()
{
    // Repainting is enough, because the layout is worked out anew on each paint. The tooltip
    // depends on access, not on the context.
    update();
}

void EventStoreAccessPrompt::paintEvent(QPaintEvent*)
{
    const Layout layout = layOut();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The corner radius and the symbol are sized from the glyph's side, so they keep their
    // proportions at every tile size.
    const qreal s = layout.glyph.width();
    painter.fillPath(RoundedShape::rect(layout.glyph, cornerShare * s),
        SystemColors::withOpacity(SystemColors::primary(), fillOpacity));
    Symbols::draw(painter, layout.glyph, symbolName(m_type), SystemColors::secondaryLabel(), symbolShare * s);
    if (layout.lines.isEmpty())
        return;
    painter.setFont(layout.font);
    painter.setPen(SystemColors::secondaryLabel());
    const qreal lineHeight = QFontMetricsF(layout.font).height();
    qreal y = layout.text.top();
    // The lines were broken when the text was fitted, so each is drawn in a rectangle of its own
    // and is not wrapped again.
    for (const QString& line : layout.lines) {
        painter.drawText(QRectF(layout.text.left(), y, layout.text.width(), lineHeight),
            layout.alignment | Qt::AlignVCenter, line);
        y += lineHeight;
    }
}

} // namespace pelvane
