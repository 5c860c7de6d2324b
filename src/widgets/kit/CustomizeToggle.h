#pragma once

#include "widgets/kit/Binding.h"
#include "widgets/kit/CustomizeRow.h"

namespace pelvane {

class PopoutSwitch;

// A settings row whose control is an on/off switch over `isOn`.
class CustomizeToggle : public CustomizeRow {
    Q_OBJECT
public:
    CustomizeToggle(const QString& label, Binding<bool> isOn, QWidget* parent = nullptr);

    PopoutSwitch* toggle() const;
};

} // namespace pelvane
