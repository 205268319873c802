#pragma once

#include <QWidget>

#include <vector>

class QPlainTextEdit;
class QScrollArea;
class QStackedWidget;

namespace quillmere {

class AboutLinkRow;
class AppContext;
class ElidedLabel;
class LicenceListModel;
class PageHeader;

// The open-source licences, pushed from the About page: headed by the app's icon, name and
// version, every bundled component with its version and licence; a component opens its full
// notice as selectable plain text, and back returns to the list. The data is what the build
// generated from the project's notice files. Owned by the navigator that shows it; UI thread.
class LicencePage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LicencePage)

public:
    static constexpr int kIconSize = 64;

    explicit LicencePage(QWidget* parent = nullptr);

    LicenceListModel* model() const { return m_model; }
    const std::vector<AboutLinkRow*>& rows() const { return m_rows; }
    QScrollArea* list() const { return m_list; }
    // The notice on show; null while the list is shown.
    QPlainTextEdit* shownNotice() const;
    QPlainTextEdit* noticeView() const { return m_notice; }

    void openNotice(int row);
    // Back from a notice shows the list again; from the list it leaves the page.
    void goBack();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    LicenceListModel* m_model = nullptr;
    std::vector<AboutLinkRow*> m_rows;
    PageHeader* m_header = nullptr;
    ElidedLabel* m_noticeTitle = nullptr;
    QStackedWidget* m_stack = nullptr;
    QScrollArea* m_list = nullptr;
    QPlainTextEdit* m_notice = nullptr;
};

} // namespace quillmere
