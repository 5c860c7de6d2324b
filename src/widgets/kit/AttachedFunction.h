#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <utility>

namespace pelvane {

// A function kept as a named child of an object, so that it lives and goes with that object; one per
// name and object.
template <typename Signature> class AttachedFunction final : public QObject {
public:
    // The function attached to `owner` under `name`, or none.
    static AttachedFunction* of(const QObject* owner, const char* name)
    {
        return owner->findChild<AttachedFunction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    }

    // Attaches `function` to `owner` under `name`, in place of one attached before.
    static void attach(QObject* owner, const char* name, std::function<Signature> function)
    {
        if (AttachedFunction* attached = of(owner, name)) {
            attached->function = std::move(function);
            return;
        }
        new AttachedFunction(owner, name, std::move(function));
    }

    std::function<Signature> function;

private:
    AttachedFunction(QObject* owner, const char* name, std::function<Signature> function)
        : QObject(owner)
        , function(std::move(function))
    {
        setObjectName(QString::fromLatin1(name));
    }
};

} // namespace pelvane
