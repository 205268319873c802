#pragma once

#include "database/schema_rows.h"
#include "providers/observable.h"
#include "services/cookbooks/cookbook_actions.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace quillmere {

// What the cookbook flows need beyond the screen: the actions (long-lived services only), the
// selected cookbook and a way to share a text. A plain value copied into every flow.
struct CookbookFlowParts {
    CookbookActions actions;
    Observable<std::optional<QString>>* selectedCookbookId = nullptr;
    std::function<void(QPointer<QWidget> from, QString text)> shareText;
};

// The tile menu's flows on one cookbook, each a coroutine that checks after every await that
// the screen that started it still exists before it shows anything; the selection change of a
// delete and the merge's loading toast coming down happen even when it is gone. UI thread.
namespace cookbook_flows {

void confirmDelete(QPointer<QWidget> screen, CookbookFlowParts parts, Cookbook cookbook, qsizetype cookbookCount);
void openMerge(QPointer<QWidget> screen, CookbookFlowParts parts, QList<Cookbook> cookbooks, QString openingId);
void performMerge(QPointer<QWidget> screen, CookbookFlowParts parts, QStringList ids, QString name);
// `publishing` is the screen's flag: a second publish while one runs is ignored.
void openShare(QPointer<QWidget> screen, CookbookFlowParts parts, Cookbook cookbook, std::shared_ptr<bool> publishing);
void createLink(QPointer<QWidget> screen, CookbookFlowParts parts, Cookbook cookbook);
void showLinkResult(QWidget* screen, CookbookFlowParts parts, const QString& url);
void publish(QPointer<QWidget> screen, CookbookFlowParts parts, Cookbook cookbook, std::shared_ptr<bool> publishing);

} // namespace cookbook_flows

} // namespace quillmere
