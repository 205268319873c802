#pragma once

#include <QWidget>

#include <functional>

namespace quillmere {

class AdaptiveSheet;
class SettingsTile;

// The Import Data sheet: its title and the one tile that picks a .json or .zip backup. Tapping
// the tile closes the sheet first, then runs the import. Made inside its sheet; UI thread.
class ImportOptionsSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImportOptionsSheet)

public:
    explicit ImportOptionsSheet(std::function<void()> importFromFile, QWidget* parent = nullptr);

    static AdaptiveSheet* open(QWidget* context, std::function<void()> importFromFile);

    SettingsTile* fileTile() const { return m_file; }

private:
    std::function<void()> m_import;
    SettingsTile* m_file = nullptr;
};

} // namespace quillmere
