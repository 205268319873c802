#pragma once

#include "services/import/lookup/product_info.h"

#include <QList>
#include <QPair>
#include <QUrl>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace quillmere {

class NetworkImageCache;
class NetworkImageView;
class ProductAdditivesSection;
class ProductGradeBadge;
class ProductSourceFooter;
class UrlLauncherClient;

// The four things the sheet's buttons do; the scan screen supplies them.
struct ProductSheetActions {
    std::function<void()> onAddToShopping;
    std::function<void()> onSearchRecipes;
    std::function<void()> onSaveAsRecipe;
    std::function<void()> onScanAnother;
};

// Where the sheet's picture and its "View / fix" link go: the picture through the app's
// network picture cache (so over its HttpClient), the link through the URL launcher.
struct ProductSheetServices {
    NetworkImageCache* images = nullptr;
    const UrlLauncherClient* urlLauncher = nullptr;
    QUrl openFoodFactsSite;
};

// One scanned product: picture, brand, name and category; the nutrition per 100 g; the NOVA
// group and the Nutri-Score grade; the additives; the credit to the record's database; and the
// actions. Every block whose data is absent is left out; it changes nothing itself. Content of
// the scroll area of an adaptive sheet; GUI thread.
class ProductInfoSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductInfoSheet)

public:
    ProductInfoSheet(ProductInfo product, ProductSheetActions actions, ProductSheetServices services,
        QWidget* parent = nullptr);

    const ProductInfo& product() const { return m_product; }
    // Opens the product's Open Food Facts page in the browser, without waiting for it.
    void openFix();

    QLabel* brandLabel() const { return m_brand; }
    QLabel* nameLabel() const { return m_name; }
    QLabel* categoryLabel() const { return m_category; }
    NetworkImageView* picture() const { return m_picture; }
    QWidget* placeholder() const { return m_placeholder; }
    QWidget* nutritionBlock() const { return m_nutrition; }
    // The chips' value and label texts, in order ("13g" over "Protein").
    const QList<QPair<QLabel*, QLabel*>>& nutritionChips() const { return m_chips; }
    QWidget* gradesRow() const { return m_grades; }
    ProductGradeBadge* novaBadge() const { return m_nova; }
    ProductGradeBadge* nutriScoreBadge() const { return m_nutriScore; }
    ProductAdditivesSection* additivesSection() const { return m_additives; }
    ProductSourceFooter* footer() const { return m_footer; }
    QPushButton* addToShoppingButton() const { return m_addToShopping; }
    QPushButton* findRecipesButton() const { return m_findRecipes; }
    QPushButton* saveAsRecipeButton() const { return m_saveAsRecipe; }
    QPushButton* scanAnotherButton() const { return m_scanAnother; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    ProductInfo m_product;
    ProductSheetActions m_actions;
    ProductSheetServices m_services;

    QLabel* m_brand = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_category = nullptr;
    NetworkImageView* m_picture = nullptr;
    QWidget* m_placeholder = nullptr;
    QWidget* m_nutrition = nullptr;
    QList<QPair<QLabel*, QLabel*>> m_chips;
    QWidget* m_grades = nullptr;
    ProductGradeBadge* m_nova = nullptr;
    ProductGradeBadge* m_nutriScore = nullptr;
    ProductAdditivesSection* m_additives = nullptr;
    ProductSourceFooter* m_footer = nullptr;
    QPushButton* m_addToShopping = nullptr;
    QPushButton* m_findRecipes = nullptr;
    QPushButton* m_saveAsRecipe = nullptr;
    QPushButton* m_scanAnother = nullptr;
};

} // namespace quillmere
