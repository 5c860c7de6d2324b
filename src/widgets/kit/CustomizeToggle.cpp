/*
 * Puts a switch over the given binding into a labelled row; the cast relies on the constructor's
 * choice of control.
 */
#include "widgets/kit/CustomizeToggle.h"

#include "widgets/kit/PopoutSwitch.h"

namespace pelvane {

CustomizeToggle::CustomizeToggle(const QString& label, Binding<bool> isOn, QWidget* parent)
    : CustomizeRow(label, new PopoutSwitch(std::move(isOn)), parent)
{ }

PopoutSwitch* CustomizeToggle::toggle() const
{
    return static_cast<PopoutSwitch*>(control());
}

} // namespace pelvane
