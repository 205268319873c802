#pragma once

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

namespace quillmere {

class UrlLauncherClient;

// The guides' pages on the product's web site: the site (a build setting) + "/guides", and
// + "/guides/" + a guide's slug.
QUrl guidesPageUrl(const QString& webSiteUrl);
QUrl guidePageUrl(const QString& webSiteUrl, const QString& webSlug);

// Opens a guides page in the browser, else in an in-app web view; when neither can, writes the
// debug line "[Guides] Could not launch <url>" and tells nobody else: a help link that fails is
// not worth interrupting the reader. A launcher that answers "not opened" ends it. UI thread.
QCoro::Task<> launchGuideUrl(const UrlLauncherClient& launcher, QUrl url);

} // namespace quillmere
