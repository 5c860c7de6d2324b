#pragma once

#include <QObject>

#include <functional>

namespace pelvane {

// The global keys control-option-1 to 9, one for each of the first nine Docks. Not built yet: it is
// told how many Docks there are and grabs no key so far.
class HotKeys : public QObject {
    Q_OBJECT
public:
    // Called with the number (1 to 9) of the key pressed.
    using OnPress = std::function<void(int number)>;

    using QObject::QObject;

    const OnPress& onPress() const { return m_onPress; }
    void setOnPress(OnPress onPress) { m_onPress = std::move(onPress); }

    // Holds one key for each of the first `count` Docks (at most nine), and no other.
    virtual void registerKeys(qsizetype count);

private:
    OnPress m_onPress;
};

} // namespace pelvane
