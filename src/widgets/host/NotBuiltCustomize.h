#pragma once

#include "widgets/host/CustomizeView.h"

namespace pelvane {

class CustomizeRow;

// The customize panel of a kind whose panel is not built yet: one section with the kind's title
// and "Not built yet".
class NotBuiltCustomize final : public CustomizeView {
    Q_OBJECT
public:
    explicit NotBuiltCustomize(WidgetContext context, QWidget* parent = nullptr);

    CustomizeRow* row() const { return m_row; }

private:
    CustomizeRow* m_row;
};

} // namespace pelvane
