#pragma once

#include "widgets/kit/HoverButton.h"

#include <QString>

#include <functional>

namespace pelvane {

class Workspace;

// The round button that joins an event's video call: a camera on a faint disc in the tile, white on
// green in the popout. Only the disc takes clicks. The link comes from invitation text anyone can
// send, so it is handed to the desktop only when it is an http or https link with a host.
class VideoCallButton final : public HoverButton {
    Q_OBJECT
public:
    enum class Look { tile, popout };

    static constexpr qreal symbolShare = 0.38;
    static constexpr qreal tileFillOpacity = 0.12;
    static constexpr qreal popoutDiameter = 26;
    static constexpr qreal popoutSymbolSize = 11;

    // `afterOpening` runs after each click (the popout closes), whether the link opened or not.
    VideoCallButton(QString url, qreal diameter, Look look, Workspace* workspace,
        std::function<void()> afterOpening = {}, QWidget* parent = nullptr);

    const QString& url() const { return m_url; }

    // Opens a meeting link with the workspace when it is safe to; says whether it was handed on.
    static bool open(const QString& url, Workspace* workspace);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_url;
    qreal m_diameter;
    Look m_look;
};

} // namespace pelvane
