#pragma once

#include <QObject>
#include <QSet>

#include <functional>

namespace pelvane {

class NumberHotKeys;

// The global keys Control-Alt-1 to 9, one for each of the first nine Docks, from any application. It
// knows nothing of Docks: it is told how many there are and reports the number of a key pressed.
class HotKeys : public QObject {
    Q_OBJECT
public:
    // Called with the number (1 to 9) of the key pressed.
    using OnPress = std::function<void(int number)>;

    static constexpr int maximumKeys = 9;

    explicit HotKeys(NumberHotKeys& keys, QObject* parent = nullptr);

    const OnPress& onPress() const { return m_onPress; }
    void setOnPress(OnPress onPress) { m_onPress = std::move(onPress); }

    // Holds one key for each of the first `count` Docks (at most nine), and no other. Every call takes
    // all of them again, so a key another program held last time is tried once more.
    virtual void registerKeys(qsizetype count);

private:
    NumberHotKeys& m_keys;
    OnPress m_onPress;
    // Numbers another program was found holding and that were logged, until they are ours again.
    QSet<int> m_reported;
};

} // namespace pelvane
