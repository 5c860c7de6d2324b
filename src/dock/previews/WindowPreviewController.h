#pragma once

#include "core/bar/PreviewAnchor.h"

#include <QObject>

#include <functional>
#include <optional>

namespace pelvane {

class DockModel;

// Shows the windows of the running application under the pointer above the Dock. Not built yet: it
// is created with where previews would attach and never shows its panel so far.
class WindowPreviewController : public QObject {
    Q_OBJECT
public:
    // Where previews attach now; none while the bar is hidden.
    using Anchor = std::function<std::optional<PreviewAnchor>()>;

    // The model must outlive the controller.
    WindowPreviewController(DockModel& model, Anchor anchor, QObject* parent = nullptr);

    const Anchor& anchor() const { return m_anchor; }

    // Whether the preview panel is on screen (the Dock stays shown while it is).
    virtual bool isPanelVisible() const;
    // Takes the previews away.
    virtual void hide();

protected:
    DockModel& m_model;
    Anchor m_anchor;
};

} // namespace pelvane
