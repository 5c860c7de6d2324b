#pragma once

#include "app/DockProfileEntity.h"
#include "model/DockModel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUuid>

#include <optional>

namespace pelvane {

class UserDefaults;

// Where a "Switch Dock" Focus filter meets the running model: when a Focus with the filter turns on,
// the bar switches to the chosen Dock; when it turns off, back to the Dock that was active before the
// first Focus switched. The Dock to return to is kept in the defaults, so it survives a restart.
// Linux desktops have no Focus modes that run such a filter; the bridge is ready for one. Main
// thread only.
class FocusFilterBridge : public QObject {
    Q_OBJECT
public:
    // The texts a desktop shows for the filter: the kind of thing chosen, the filter's title and
    // description, and the title of its one parameter.
    static constexpr char entityTypeName[] = QT_TRANSLATE_NOOP("pelvane", "Dock");
    static constexpr char filterTitle[] = QT_TRANSLATE_NOOP("pelvane", "Switch Dock");
    static constexpr char filterDescription[]
        = QT_TRANSLATE_NOOP("pelvane", "Shows the chosen Dock while this Focus is on.");
    static constexpr char dockParameterTitle[] = QT_TRANSLATE_NOOP("pelvane", "Dock");

    // The defaults key of the Dock to return to, as upper-case UUID text; present only while a Focus
    // has switched away from it.
    static constexpr QLatin1String previousProfileKey {"focusFilterPreviousProfile"};

    explicit FocusFilterBridge(UserDefaults& defaults, QObject* parent = nullptr);

    // The model it switches, held weakly.
    DockModel* model() const { return m_model; }
    void setModel(DockModel* model) { m_model = model; }

    // Every Dock of the layout, in Dock order; none without a model.
    QList<DockProfileEntity> profiles() const;
    // The Docks of `ids`, in Dock order whatever the order asked; ids of no Dock are left out.
    QList<DockProfileEntity> entities(const QList<QUuid>& ids) const;

    // Switches to the Dock with this id when a Focus turns on, or back when it turns off (none).
    virtual void apply(const std::optional<QUuid>& profileID);

private:
    UserDefaults& m_defaults;
    QPointer<DockModel> m_model;
};

} // namespace pelvane
