#pragma once

// The deck wizard: three pages that add a ready-made deck (a deck-type file) to the centre of
// the design as one undoable step.
#include "catalog/thumbnails/StyleWindow.h"
#include "ui/Static.h"
#include "ui/WizardPage.h"

#include <memory>
#include <string>

class Wnd;

// The deck-type picker: the thumbnail of the chosen file; a click opens the library browser on
// the deck types and shows the file chosen there.
class DeckType : public StyleWindow
{
public:
    static constexpr int kTitleString = 8396;  // "Deck Types"
    static constexpr const wchar_t* kFolder = L"data\\deck_fence\\deck_type\\";
    static constexpr int kStyleKind = 8;

protected:
    void OnLButtonDown(unsigned flags, Point point) override;
};

class DeckWizPage1 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4408;
    DeckWizPage1() : WizardPage(kTemplateId, 360, 83) {}
    void OnSetActive() override;

protected:
    bool OnInitDialog() override;

private:
    Static m_heading, m_text, m_start;
};

class DeckWizPage2 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4409;
    static constexpr int kPlaceholderId = 3301;
    static constexpr const wchar_t* kFirstType = L"data\\deck_fence\\deck_type\\Deck1.sty";

    DeckWizPage2();
    ~DeckWizPage2() override;
    void OnSetActive() override;
    // The deck-type file shown; empty before the picker is made.
    std::wstring GetDeckType() const;

    std::unique_ptr<DeckType> picker;

protected:
    bool OnInitDialog() override;

private:
    Static m_heading, m_text, m_hint, m_placeholder;
};

class DeckWizPage3 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4410;
    static constexpr int kCommandName = 6598;

    explicit DeckWizPage3(const DeckWizPage2* choice = nullptr) : WizardPage(kTemplateId, 360, 142), m_choice(choice) {}
    void OnSetActive() override;
    bool OnWizardFinish() override;

    // Adds the decks and stairs of the file to the open design, centred on the ground area;
    // false, with nothing added, when the file cannot be read or holds nothing to add.
    static bool AddDeckType(const std::wstring& path, Wnd* owner);

protected:
    bool OnInitDialog() override;

private:
    const DeckWizPage2* m_choice;
    Static m_heading, m_ready, m_finish, m_next;
};
