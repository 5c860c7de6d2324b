/*
 * Paints a filled disc with a camera symbol and, on a click, passes the stored link to the
 * workspace. The link check sits in a static method, so it also works without a button, and a link
 * that fails it never reaches the workspace.
 */
#include "widgets/calendar/VideoCallButton.h"

#include "core/Texts.h"
#include "core/calendar/EventStoreRules.h"
#include "platform/Workspace.h"
#include "widgets/kit/Symbols.h"
#include "widgets/kit/SystemColors.h"

#include <QPainter>
#include <QPointer>

#include <cmath>

namespace pelvane {

VideoCallButton::VideoCallButton(QString url, qreal diameter, Look look, Workspace* workspace,
    std::function<void()> afterOpening, QWidget* parent)
    : HoverButton(
        [this, workspace, afterOpening = std::move(afterOpening)] {
            // The lambda goes to the base class before m_url is initialised, so it reads the
            // member through `this` at click time instead of capturing its value.
            open(m_url, workspace);
            if (afterOpening)
                afterOpening();
        },
        parent)
    , m_url(std::move(url))
    , m_diameter(diameter)
    , m_look(look)
{
    setRound(true);
    setToolTip(Text::localized("Join Video Call"));
    const int side = int(std::ceil(m_diameter));
    setFixedSize(side, side);
}

bool VideoCallButton::open(const QString& url, Workspace* workspace)
{
    // A null workspace gives false, just as a refused link does.
    if (!workspace || !isOpenableMeetingLink(url))
        return false;
    workspace->openURL(url);
    return true;
}

QSize VideoCallButton::sizeHint() const
{
    const int side = int(std::ceil(m_diameter));
    return {side, side};
}

void VideoCallButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF disc(0, 0, m_diameter, m_diameter);
    // The side was rounded up, so a diameter of 20.5 in a 21-pixel widget leaves 0.25 around the
    // disc.
    disc.moveCenter(QRectF(rect()).center());
    painter.setPen(Qt::NoPen);
    if (m_look == Look::tile) {
        painter.setBrush(SystemColors::withOpacity(SystemColors::primary(), tileFillOpacity));
        painter.drawEllipse(disc);
        Symbols::draw(painter, disc, u"video.fill", SystemColors::primary(), symbolShare * m_diameter);
    } else {
        painter.setBrush(SystemColors::green());
        painter.drawEllipse(disc);
        Symbols::draw(painter, disc, u"video.fill", Qt::white, popoutSymbolSize);
    }
}

} // namespace pelvane
