// Customer support: a help centre of articles, a form for a new ticket, the player's tickets and
// an error page, all on one screen with a history that the back key steps through. Tickets are
// filed with, and read from, the online services.

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/backend/public/BackendCall.h"
#include "game/core/localization/Localize.h"
#include "game/core/network/NetworkUtility.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/time/CoroutineScheduler.h"
#include "game/core/ui/UI.h"
#include "game/core/ui/UIWidget.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/records/PlayerProfile.h"
#include "game/support/SupportTickets.h"
#include "game/support/public/SupportSignals.h"
#include "platform/cloud/CloudErrorCode.h"
#include "platform/http/KeptRequest.h"

namespace corvane::support {

ENUM(CsSdkWindows, None = 0, HelpCenter = 1, CreateTicket = 2, SupportCenter = 3);

namespace {

constexpr char kTag[] = "Support";
constexpr char kScreenTemplate[] = "SupportCenterScreen";

}  // namespace

/// One article of the help centre: its texts' keys, and the labels that a ticket written after it
/// carries.
struct SupportArticle {
    std::string id;
    std::string title;
    std::string body;
    std::vector<std::string> labels;
    FIELDS(id, title, body, labels)
};

class SupportArticles : public Asset {
    ASSET(SupportArticles, Asset, articles)

public:
    std::vector<SupportArticle> articles;
};
REGISTER(SupportArticles);

class SupportHelper;

/// Routes every request for support to its screen, which opens as a state's.
class CustomerSupportHandler : public Singleton<CustomerSupportHandler> {
public:
    CustomerSupportHandler() {
        SignalManager::Subscribe<UserLocaleUpdateSignal>(this, [this] { helper = nullptr; });
    }

    /// Opens a window of support on the screen that is up, unless one shows already.
    void OpenCsSdk(CsSdkWindows window);
    void Attach(Ref<SupportHelper> screen) { helper = screen; }

    TicketWriter tickets;

private:
    Ref<SupportHelper> helper;
};

/// The support screen: its pages, what opens them, and the history that the back key steps back
/// through. Support is ready once the services can be reached; until then it shows its error page.
class SupportHelper : public ui::UI {
    COMPONENT(SupportHelper, UI, helpPage, articlePage, ticketPage, ticketsPage, errorPage,
              articleList, articleButton, articleTitle, articleBody, nameField, emailField,
              subjectField, messageField, formProblem, ticketList, ticketRow, noTickets, errorText,
              btnContact, btnMyTickets, btnArticleContact, btnSend, btnNewTicket, btnRetry, btnBack,
              btnClose)

public:
    /// Support starts up: it waits for the services, then opens the window asked for.
    void ReInitCsSdk(CsSdkWindows window) {
        nextWindow = window;
        InitCsSdk();
    }

    void InitCsSdk() {
        IsCsSdkInitSuccess = false;
        if (!core::NetworkUtility::HasInternetConnectivity()) return CsSdkInitFail();
        IsCsSdkInitSuccess = true;
        history.clear();
        const CsSdkWindows window = std::exchange(nextWindow, CsSdkWindows::None);
        if (window != CsSdkWindows::None) Show(window);
    }

    /// Support is out of reach: the error page, whose retry opens again what was asked for.
    void CsSdkInitFail() {
        IsCsSdkInitSuccess = false;
        if (nextWindow == CsSdkWindows::None && !history.empty()) {
            nextWindow = history.back().window;
        }
        errorText->SetText(core::Localize("SupportNoInternet"));
        ShowPage(CsSdkWindows::None, errorPage);
    }

    /// Closes support, and says so.
    void CloseCsSdk() {
        if (std::exchange(isClosed, true)) return;
        Fire(CsSdkClosedSignal{});
    }

    bool IsCsSdkInitSuccess = true;

private:
    struct Page {
        CsSdkWindows window;
        Ref<GameObject> page;
    };

    TicketWriter& Tickets() { return CustomerSupportHandler::Me().tickets; }

    void OnInitialize() override {
        const auto articles = Resources::Only<SupportArticles>();
        for (const SupportArticle& article :
             articles ? articles->articles : std::vector<SupportArticle>{}) {
            const auto row = articleButton.Instantiate(articleList);
            row->GetComponentInChildren<Text>(true)->SetKey(article.title);
            articleRows.push_back({row->GetComponentInChildren<ui::UIWidget>(true), article});
        }
    }

    void Show(CsSdkWindows window) {
        switch (window) {
            case CsSdkWindows::HelpCenter: return ShowPage(window, helpPage);
            case CsSdkWindows::CreateTicket: return OpenForm();
            case CsSdkWindows::SupportCenter: return OpenTickets();
            default: return;
        }
    }

    void ShowPage(CsSdkWindows window, const Ref<GameObject>& page) {
        for (const auto& each : {helpPage, articlePage, ticketPage, ticketsPage, errorPage}) {
            each->SetActive(each == page);
        }
        if (history.empty() || history.back().page != page) history.push_back({window, page});
    }

    void OpenArticle(const SupportArticle& article) {
        articleTitle->SetKey(article.title);
        articleBody->SetKey(article.body);
        Tickets().SaveTagsFromCurrentArticleForTicket(article.labels);
        ShowPage(CsSdkWindows::HelpCenter, articlePage);
    }

    void OpenForm() {
        formProblem->SetText("");
        if (nameField->GetText().empty())
            nameField->SetText(persistence::profileRecord->playerName);
        ShowPage(CsSdkWindows::CreateTicket, ticketPage);
    }

    void OpenTickets() {
        ShowPage(CsSdkWindows::SupportCenter, ticketsPage);
        for (const auto& child : ticketList->Children()) Destroy(child);
        noTickets->SetActive(false);
        const bool isSent =
            backend::BackendCall("ExecuteFunction")
                .Taking("FunctionResult")
                .Send(engine::Json::Object({{"FunctionName", "GetSupportTickets"},
                                            {"FunctionParameter", engine::Json::Object()}}),
                      {this, &SupportHelper::OnTickets}, {this, &SupportHelper::OnFailure});
        if (!isSent) CsSdkInitFail();
    }

    void OnTickets(const engine::Json& answer) {
        if (!answer["error"].IsNull()) return CsSdkInitFail();
        const auto& tickets = answer["data"].Items();
        noTickets->SetActive(tickets.empty());
        for (const engine::Json& ticket : tickets) {
            const auto row = ticketRow.Instantiate(ticketList);
            auto texts = row->GetComponentsInChildren<Text>(true);
            if (texts.size() < 4) continue;
            const std::string answer = ticket["answer"].AsString();
            texts[0]->SetText(Format("#{0}", ticket["id"].AsInt()));
            texts[1]->SetText(ticket["subject"].AsString());
            texts[2]->SetText(core::Localize("SupportAnswer", answer));
            texts[2]->Object()->SetActive(!answer.empty());
            texts[3]->SetText(
                core::Localize(answer.empty() ? "SupportTicketOpen" : "SupportTicketAnswered"));
        }
    }

    void OnFailure(const backend::ErrorInfo& error) {
        Log::Warning(kTag, "Support could not reach the services: " + error.ErrorMessage);
        CsSdkInitFail();
    }

    /// A ticket whose answer was lost may have arrived: the form stays as it is, and sent again it
    /// goes under the same id, so that the services keep it once.
    void OnTicketFailure(const backend::ErrorInfo& error) {
        btnSend->SetState(ui::WidgetState::INTERACTIVE);
        if (error.Error != static_cast<int>(platform::CloudErrorCode::ConnectionError))
            return OnFailure(error);
        Log::Warning(kTag, "A ticket's answer was lost: " + error.ErrorMessage);
        formProblem->SetText(core::Localize("SupportAwaited"));
    }

    void Send() {
        const std::string name = Trim(nameField->GetText());
        const std::string email = Trim(emailField->GetText());
        const std::string subject = Trim(subjectField->GetText());
        const std::string message = Trim(messageField->GetText());
        if (message.empty()) return formProblem->SetText(core::Localize("SupportNeedMessage"));
        if (!TicketWriter::ValidateEmail(email)) {
            return formProblem->SetText(core::Localize("SupportNeedEmail"));
        }
        // The same words sent again after a lost answer are the same ticket, sent as it was the
        // first time: the wallet it tells of may have changed since.
        const std::string inputs = Join({name, email, subject, message}, "\n");
        if (ticketRequest.empty() || inputs != ticketInputs) {
            engine::Json tags = engine::Json::Array();
            for (const std::string& tag : Tickets().AddTagsInTicketFromLastArticle({}))
                tags.Push(tag);
            ticketSent = engine::Json::Object(
                {{"subject", Tickets().GetSubjectOfTicket(message, name, email, subject)},
                 {"body", Tickets().AddPreFilledInfoInTicketBody(message)},
                 {"email", email},
                 {"tags", tags}});
            ticketRequest = platform::KeptRequest::NewId();
            ticketInputs = inputs;
        }
        btnSend->SetState(ui::WidgetState::NOT_INTERACTIVE);
        const bool isSent =
            backend::BackendCall("ExecuteFunction")
                .Taking("FunctionResult")
                .Named(ticketRequest)
                .Send(engine::Json::Object({{"FunctionName", "SubmitSupportTicket"},
                                            {"FunctionParameter", ticketSent}}),
                      {this, &SupportHelper::OnSent}, {this, &SupportHelper::OnTicketFailure});
        if (!isSent) CsSdkInitFail();
    }

    void OnSent(const engine::Json& answer) {
        btnSend->SetState(ui::WidgetState::INTERACTIVE);
        ticketRequest.clear();  // answered: the next ticket is a new one
        if (!answer["error"].IsNull()) {
            return formProblem->SetText(core::Localize("SupportNotSent"));
        }
        subjectField->SetText("");
        messageField->SetText("");
        history.pop_back();  // the form is done with
        OpenTickets();
    }

    /// One step back through the pages, or out of support from the first.
    void StepBack() {
        if (history.size() <= 1) return CloseCsSdk();
        history.pop_back();
        const Page previous = history.back();
        history.pop_back();
        if (previous.page == ticketsPage) return OpenTickets();
        ShowPage(previous.window, previous.page);
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == btnClose) return CloseCsSdk();
        if (widget == btnBack) return StepBack();
        if (widget == btnContact || widget == btnArticleContact || widget == btnNewTicket) {
            if (widget != btnArticleContact) Tickets().ClearSaveTagsFromArticle();
            return OpenForm();
        }
        if (widget == btnMyTickets) return OpenTickets();
        if (widget == btnSend) return Send();
        if (widget == btnRetry) {
            return ReInitCsSdk(nextWindow == CsSdkWindows::None ? CsSdkWindows::HelpCenter
                                                                : nextWindow);
        }
        for (const auto& [button, article] : articleRows) {
            if (widget == button) return OpenArticle(article);
        }
    }

    Ref<GameObject> helpPage, articlePage, ticketPage, ticketsPage, errorPage;
    Ref<GameObject> articleList;
    Template<> articleButton;
    Ref<Text> articleTitle, articleBody;
    Ref<InputField> nameField, emailField, subjectField, messageField;
    Ref<Text> formProblem;
    Ref<GameObject> ticketList;
    Template<> ticketRow;
    Ref<GameObject> noTickets;
    Ref<Text> errorText;
    Ref<ui::UIWidget> btnContact, btnMyTickets, btnArticleContact, btnSend, btnNewTicket, btnRetry,
        btnBack, btnClose;

    std::vector<std::pair<Ref<ui::UIWidget>, SupportArticle>> articleRows;
    std::vector<Page> history;
    /// The id of the ticket in the form, kept until its answer comes, and the words it holds.
    std::string ticketRequest, ticketInputs;
    engine::Json ticketSent;  ///< as it was first sent under `ticketRequest`
    CsSdkWindows nextWindow = CsSdkWindows::None;
    bool isClosed = false;
};
REGISTER(SupportHelper);

void CustomerSupportHandler::OpenCsSdk(CsSdkWindows window) {
    if (helper) helper->ReInitCsSdk(window);
}

namespace {

const persistence::GameModule module({.name = "CustomerSupport",
                                      .forceResolve = [] { CustomerSupportHandler::Me(); }});

}  // namespace

/// A state that opens support at one of its windows, and leaves when support closes.
class CsSdkState : public flow::StateManager {
    COMPONENT(CsSdkState, StateManager, sdkWindowToOpen)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        Subscribe<CsSdkClosedSignal>(&CsSdkState::OnClosed);
        OpenScreen(kScreenTemplate);
        auto& handler = CustomerSupportHandler::Me();
        handler.Attach(Screen<SupportHelper>());
        handler.OpenCsSdk(sdkWindowToOpen);
    }

    void OnClosed() {
        Log::Info(kTag, "CS SDK Closed");
        Close();
    }

    CsSdkWindows sdkWindowToOpen = CsSdkWindows::HelpCenter;
};
REGISTER(CsSdkState);

}  // namespace corvane::support
