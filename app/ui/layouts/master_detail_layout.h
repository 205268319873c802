#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace quillmere {

class PaneSplitter;
class PreferenceStore;

// The widths of a master-detail layout, in logical pixels; every user passes these.
struct MasterDetailWidths {
    double initialMaster = 340;
    double minMaster = 260;
    double maxMaster = 560;
    double minDetail = 440;
};

// A list beside the item chosen in it, with a splitter between, when the window uses the
// expanded sidebar and the content is at least 820 px wide; the list alone otherwise (the screen
// then opens items as pages). The list's width is the user's, kept per layout id in the
// preference store under "master_detail_width_<id>": read when the layout is made, written at
// the end of each drag and on the double-click reset. Owned by its screen; UI thread.
class MasterDetailLayout final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MasterDetailLayout)

public:
    using Widths = MasterDetailWidths;

    struct Split {
        int master = 0;
        int detail = 0;
        bool operator==(const Split&) const = default;
    };

    // The panes for `available` px: the list at the user's width (or the initial one) within
    // min and available − minDetail (itself within min and max), the splitter, the rest.
    static Split split(double available, std::optional<double> userWidth, const Widths& widths);

    MasterDetailLayout(PreferenceStore& store, QString layoutId, QWidget* master, QWidget* parent = nullptr,
        MasterDetailWidths widths = MasterDetailWidths());

    // The chosen item's view, or none for the placeholder; the layout takes ownership.
    void setDetail(QWidget* detail);
    // Shown when there is no detail; none for the built-in "Choose a recipe" panel.
    void setPlaceholder(QWidget* placeholder);
    // Tests and previews lay out as if the window were this wide; none follows the window.
    void setWindowWidthOverride(std::optional<double> width);

    bool isTwoPane() const { return m_twoPane; }
    int masterWidth() const;
    std::optional<double> userWidth() const { return m_userWidth; }
    QString preferenceKey() const;
    PaneSplitter* splitter() const { return m_splitter; }
    QWidget* detailPane() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();
    void drag(double dx);
    void persist();
    void reset();

    PreferenceStore& m_store;
    QString m_layoutId;
    Widths m_widths;
    QWidget* m_master = nullptr;
    PaneSplitter* m_splitter = nullptr;
    QPointer<QWidget> m_detail;
    QPointer<QWidget> m_placeholder;
    QWidget* m_defaultPlaceholder = nullptr;
    std::optional<double> m_userWidth;
    std::optional<double> m_windowWidthOverride;
    bool m_twoPane = false;
    int m_lastMaster = 0;
};

} // namespace quillmere
