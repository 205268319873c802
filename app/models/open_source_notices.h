#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace quillmere {

// One component the app bundles or links, as the licence page lists it: its name, version and
// licence, and the full text of its notices.
struct OpenSourceComponent {
    QString name;
    QString version;
    QString licence;
    QString notice;

    bool operator==(const OpenSourceComponent&) const = default;
};

// The components of a notices document (what the build's notice generator writes), in its
// order; none for anything else. Any thread.
std::optional<QList<OpenSourceComponent>> parseOpenSourceNotices(const QByteArray& json);

// The app's own components, from the compiled-in ":/notices/notices.json"; empty when it is
// missing or unreadable. Any thread.
QList<OpenSourceComponent> bundledOpenSourceNotices();

} // namespace quillmere
