#pragma once

#include "screens/list/list_parts.h"
#include "widgets/paint/focus_ring.h"

#include <QWidget>

#include <functional>
#include <string_view>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace dovrinel {

class Texts;

namespace settings_detail {

// One framed rule: a gold icon and a wrapping white title over the card's own content. It is
// a Tab stop that a screen reader reads whole: the title, then all the card shows, pictures
// included, in reading order (`updateSpoken`).
class RuleCard : public list_detail::RoundedBox {
    Q_OBJECT

public:
    RuleCard(char16_t icon, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return title_; }
    QVBoxLayout* body() const { return body_; }
    // Tells a screen reader the card's texts anew, once they have changed.
    void updateSpoken();

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QLabel* title_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    FocusRingRule ring_;
};

// The illustrated guide to the rules: its heading and the nine rule cards. Its pictures
// and formulas are fixed; only the looked-up texts change with the language.
class RulesGuide : public QWidget {
    Q_OBJECT

public:
    explicit RulesGuide(QWidget* parent = nullptr);

    void refreshTexts(const Texts& texts);
    // The first rule, where reading the guide begins.
    RuleCard* firstCard() const { return cards_.front(); }

private:
    using Refresh = std::function<void(const Texts&)>;

    RuleCard* addCard(const char* name, char16_t icon, std::string_view titleKey);
    list_detail::BodyText* addText(RuleCard* card, const char* name, std::string_view key, const look::TextStyle& style);

    void buildGoal();
    void buildCards();
    void buildCard12();
    void buildInstantWin();
    void buildFrame();
    void buildElvarun();
    void buildRoundEnd();
    void buildDealerExit();
    void buildExample();

    QVBoxLayout* column_ = nullptr;
    std::vector<Refresh> refreshers_;
    std::vector<RuleCard*> cards_;
};

}  // namespace settings_detail
}  // namespace dovrinel
