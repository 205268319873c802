/*
 * Keeps a raw pointer to the context in a dynamic property of the host and finds it by walking up
 * the parent chain.
 */
#include "ui/widgets/app_context_scope.h"

#include <QVariant>
#include <QWidget>

namespace quillmere {

namespace {

constexpr char kContextProperty[] = "quillmereAppContext";

} // namespace

void AppContextScope::attach(QWidget* host, AppContext& context)
{
    if (host)
        host->setProperty(kContextProperty, QVariant::fromValue(static_cast<void*>(&context)));
}

AppContext* AppContextScope::of(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant value = w->property(kContextProperty);
        // An unset property reads as an invalid QVariant, so the walk goes on.
        if (value.isValid())
            return static_cast<AppContext*>(value.value<void*>());
    }
    return nullptr;
}

} // namespace quillmere
