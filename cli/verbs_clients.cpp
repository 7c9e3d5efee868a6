// Clients and projects.

#include "cli/cli.h"

#include "core/client_rules.h"
#include "core/country.h"
#include "core/einvoice_format.h"
#include "core/units.h"

namespace cli {
namespace {

// Refuses an unknown id, so the verbs below work on a client that exists.
Client clientOf(Repo &repo, qint64 id)
{
    const std::optional<Client> c = repo.client(id);
    if (!c)
        refuse(QStringLiteral("There is no client %1.").arg(id));
    return *c;
}

// The client's fields from the options, over `c`, by the client dialog's rules.
Client applyClientOptions(Args &args, Client c)
{
    // An option that is not given leaves the field of `c` as it came: clientAdd passes defaults,
    // clientEdit the stored client. An option given as empty text clears the field, though the
    // name is checked at the end.
    if (const auto v = args.value(QStringLiteral("name")))
        c.name = v->trimmed();
    if (const auto v = args.value(QStringLiteral("currency"))) {
        const QString code = v->trimmed().toUpper();
        // A client's present currency is accepted even when it is not on the offered list, so
        // repeating it in an edit does no harm.
        if (!offeredCurrencies(QString()).contains(code) && code != c.currency)
            refuse(QStringLiteral("--currency: %1 is not a currency this program offers.").arg(*v));
        c.currency = code;
    }
    if (const auto v = args.value(QStringLiteral("country"))) {
        const QString code = v->trimmed().toUpper();
        const Country &country = countryOf(code);
        // countryOf returns a Country for an unknown code as well; a code other than the one asked
        // for is the sign that it is not on the list.
        if (country.code != code)
            refuse(QStringLiteral("--country: %1 is not a country of the list (%2).")
                       .arg(*v, [] {
                           QStringList codes;
                           for (const Country &k : countries())
                               codes << k.code;
                           return codes.join(QStringLiteral(", "));
                       }()));
        c.country = code;
    }
    if (const auto v = args.value(QStringLiteral("address")))
        c.address = v->trimmed();
    if (const auto v = args.value(QStringLiteral("pay-link"))) {
        c.payLink = v->trimmed();
        if (const QString problem = validLink(c.payLink); !problem.isEmpty())
            refuse(QStringLiteral("--pay-link: %1").arg(problem));
    }
    // Read after --country has been applied, so --country and --tax-id can go in one command, in
    // either order, and the labels are those of the new country.
    const QStringList labels = countryOf(c.country).taxLabels;
    for (const QString &pair : args.values(QStringLiteral("tax-id"))) {
        const qsizetype eq = pair.indexOf(u'=');
        // "VAT=GB123" splits at 3 into the label VAT and the value GB123; a later '=' stays in the
        // value. Without a label before the '=' the label is left empty, and it must still be one
        // of the country's to pass.
        const QString label = eq > 0 ? pair.left(eq).trimmed() : QString();
        if (!labels.contains(label))
            refuse(QStringLiteral("--tax-id: \u201c%1\u201d is not a tax field of the client's country (%2).")
                       .arg(label, labels.join(QStringLiteral(", "))));
        c.taxInfo.insert(label, pair.mid(eq + 1).trimmed());
    }
    // Only the current country's labels are kept, as the dialog keeps them.
    QMap<QString, QString> tax;
    // A change of country therefore drops the tax ids whose label the new country lacks and keeps
    // those both share.
    for (const QString &label : labels)
        if (c.taxInfo.contains(label))
            tax.insert(label, c.taxInfo.value(label));
    c.taxInfo = tax;
    if (const auto v = args.value(QStringLiteral("format"))) {
        const QString code = v->trimmed().toLower();
        bool known = false;
        for (const einvoice::FormatInfo &f : einvoice::formats())
            known = known || QLatin1String(f.code) == code;
        if (!known)
            refuse(QStringLiteral("--format: %1 is not none, factur-x, xrechnung-cii, xrechnung-ubl or peppol.").arg(*v));
        c.eInvoiceFormat = code;
    }
    if (const auto v = args.value(QStringLiteral("endpoint"))) {
        const qsizetype colon = v->indexOf(u':');
        // "0208:0403170701" splits at 4 into scheme 0208 and id 0403170701. A missing scheme is
        // refused here, and so is an empty value, which has no colon.
        if (colon <= 0)
            refuse(QStringLiteral("--endpoint: give SCHEME:ID, e.g. 0208:0403170701."));
        c.endpointScheme = v->left(colon).trimmed();
        c.endpointId = v->mid(colon + 1).trimmed();
        // The pair is checked together, after both halves are trimmed.
        if (const QString problem = einvoice::endpointProblem(c.endpointScheme, c.endpointId); !problem.isEmpty())
            refuse(QStringLiteral("--endpoint: %1").arg(problem));
    }
    if (const auto v = args.value(QStringLiteral("street")))
        c.street = v->trimmed();
    if (const auto v = args.value(QStringLiteral("post-code")))
        c.postCode = v->trimmed();
    if (const auto v = args.value(QStringLiteral("city")))
        c.city = v->trimmed();
    if (const auto v = args.value(QStringLiteral("buyer-reference")))
        c.buyerReference = v->trimmed();
    // Every option must be read above this line, or it is reported as unknown. The callers write
    // only after this function returns, so a typing error leaves the client as it was.
    args.done();
    // Checked on the finished client, which catches both an add without --name and an edit that
    // sets it to blanks.
    if (c.name.isEmpty())
        refuse(QStringLiteral("--name: Required"));
    return c;
}

void clients(Context &ctx)
{
    // The arguments are settled before reader() opens the store, so a wrong command line never
    // touches the data file.
    const bool archived = ctx.args.flag(QStringLiteral("archived"));
    ctx.args.done();
    QJsonArray list;
    QStringList text;
    for (const Client &c : ctx.reader().clients()) {
        if (c.archived && !archived)
            continue;
        list.append(json(c));
        // The id is filled in first, padded to six places; the texts then go in with one call, so
        // a client name containing "%3" is not itself filled in.
        text << QStringLiteral("%1  %2  %3%4").arg(c.id, 6).arg(c.name, place(c), c.archived ? QStringLiteral("  (archived)") : QString());
    }
    // The sentence for an empty list is for people; under --json the result is an empty array.
    print(ctx, list, text.isEmpty() ? QStringList{QStringLiteral("No clients.")} : text);
}

void clientShow(Context &ctx)
{
    const qint64 id = ctx.args.id(QStringLiteral("the client's id"));
    ctx.args.done();
    const Client c = clientOf(ctx.reader(), id);
    QStringList text{c.name, place(c)};
    if (!c.address.isEmpty())
        text << c.address;
    text << c.taxLines();
    print(ctx, json(c), text);
}

void clientAdd(Context &ctx)
{
    Client c;
    // Stands only while --currency is given, and applyClientOptions then replaces it or refuses.
    // Without the option the stored default takes its place below.
    c.currency = QStringLiteral("GBP");
    const bool currencyGiven = ctx.args.has(QStringLiteral("currency"));
    Repo &repo = ctx.writer();
    if (!currencyGiven)
        c.currency = repo.get(settings::DefaultCurrency);
    // Starts from the business's own country, so --tax-id is checked against that country's labels
    // unless --country names another.
    c.country = repo.get(settings::BizCountry, QStringLiteral("XX"));
    c = applyClientOptions(ctx.args, c);
    const qint64 id = repo.addClient(c);
    // Read back from the store, so the JSON shows the client as saved, with its id.
    print(ctx, json(*repo.client(id)), {QStringLiteral("Added client %1: %2").arg(id).arg(c.name)});
}

void clientEdit(Context &ctx)
{
    const qint64 id = ctx.args.id(QStringLiteral("the client's id"));
    // The lock is taken before the client is read, so the window cannot change it between this
    // read and the update.
    Repo &repo = ctx.writer();
    const Client c = applyClientOptions(ctx.args, clientOf(repo, id));
    repo.updateClient(c);
    print(ctx, json(*repo.client(id)), {QStringLiteral("Changed client %1.").arg(id)});
}

// Serves both "client archive" and "client restore"; only the `archive` argument differs.
void clientArchive(Context &ctx, bool archive)
{
    const qint64 id = ctx.args.id(QStringLiteral("the client's id"));
    ctx.args.done();
    Repo &repo = ctx.writer();
    const Client c = clientOf(repo, id);
    repo.setClientArchived(id, archive);
    print(ctx, json(*repo.client(id)),
          {archive ? c.name + QStringLiteral(" archived: its time and invoices stay.") : c.name + QStringLiteral(" restored.")});
}

void projects(Context &ctx)
{
    const std::optional<QString> client = ctx.args.value(QStringLiteral("client"));
    const bool archived = ctx.args.flag(QStringLiteral("archived"));
    ctx.args.done();
    // No --client passes nullopt on to the store, which means no filter by client.
    const std::optional<qint64> clientId =
        client ? std::optional<qint64>(Args::idOf(*client, QStringLiteral("--client"))) : std::nullopt;
    QJsonArray list;
    QStringList text;
    for (const Project &p : ctx.reader().projects(clientId)) {
        // active() decides what is hidden here, not p.archived alone.
        if (!p.active() && !archived)
            continue;
        list.append(json(p));
        text << QStringLiteral("%1  %2  %3/h%4")
                    .arg(p.id, 6)
                    .arg(p.label(), fmtMoney(p.rateMinor, p.currency), p.billable ? QString() : QStringLiteral("  not billable"));
    }
    print(ctx, list, text.isEmpty() ? QStringList{QStringLiteral("No projects.")} : text);
}

// The starting values for projectOptions: these defaults for a new project, the stored ones for an
// edit.
struct ProjectFields {
    QString name;
    qint64 rate = 0;
    bool billable = true;
};

ProjectFields projectOptions(Args &args, const QString &currency, ProjectFields f)
{
    if (const auto v = args.value(QStringLiteral("name")))
        f.name = v->trimmed();
    // The currency decides how the text becomes minor units: 85.50 in GBP is 8550.
    if (const auto v = args.value(QStringLiteral("rate")))
        f.rate = Args::money(*v, currency, QStringLiteral("--rate"));
    // Both flags are read each time, so done() knows both. If both are given, --billable wins
    // because it is applied last.
    if (args.flag(QStringLiteral("not-billable")))
        f.billable = false;
    if (args.flag(QStringLiteral("billable")))
        f.billable = true;
    args.done();
    if (f.name.isEmpty())
        refuse(QStringLiteral("--name: Required"));
    // Args::money does not look at the sign, so the check belongs here.
    if (f.rate < 0)
        refuse(QStringLiteral("--rate: a rate is never negative."));
    return f;
}

void projectAdd(Context &ctx)
{
    const qint64 clientId = Args::idOf(ctx.args.required(QStringLiteral("client")), QStringLiteral("--client"));
    Repo &repo = ctx.writer();
    // The client is needed before the options are read: its currency is the one --rate is parsed
    // in.
    const Client c = clientOf(repo, clientId);
    const ProjectFields f = projectOptions(ctx.args, c.currency, {});
    const qint64 id = repo.addProject(clientId, f.name, f.rate, f.billable);
    print(ctx, json(*repo.project(id)), {QStringLiteral("Added project %1: %2").arg(id).arg(f.name)});
}

void projectEdit(Context &ctx)
{
    const qint64 id = ctx.args.id(QStringLiteral("the project's id"));
    Repo &repo = ctx.writer();
    const std::optional<Project> p = repo.project(id);
    if (!p)
        refuse(QStringLiteral("There is no project %1.").arg(id));
    // Options that are not given fall back to these stored values, so an edit of the name alone
    // keeps rate and billable state.
    const ProjectFields f = projectOptions(ctx.args, p->currency, {p->name, p->rateMinor, p->billable});
    repo.updateProject(*p, f.name, f.rate, f.billable);
    print(ctx, json(*repo.project(id)), {QStringLiteral("Changed project %1.").arg(id)});
}

}  // namespace

// An option without a value also has to be in kFlags in main.cpp; otherwise the parser takes the
// word after it as its value. `fields` is shared, since add and edit read the same options through
// applyClientOptions.
QList<VerbInfo> clientVerbs()
{
    const QString fields = QStringLiteral(
        "[--country CODE] [--address TEXT] [--pay-link URL] [--tax-id LABEL=VALUE ...] "
        "[--format none|factur-x|xrechnung-cii|xrechnung-ubl|peppol] [--endpoint SCHEME:ID] [--street TEXT] "
        "[--post-code TEXT] [--city TEXT] [--buyer-reference TEXT]");
    return {
        {"clients", "[--archived]", "the clients", clients},
        {"client show", "ID", "one client", clientShow},
        {"client add", "--name TEXT [--currency CODE] " + fields, "add a client", clientAdd},
        {"client edit", "ID [--name TEXT] [--currency CODE] " + fields, "change a client", clientEdit},
        {"client archive", "ID", "hide a client from the lists (nothing is deleted)",
         [](Context &ctx) { clientArchive(ctx, true); }},
        {"client restore", "ID", "show an archived client again", [](Context &ctx) { clientArchive(ctx, false); }},
        {"projects", "[--client ID] [--archived]", "the projects", projects},
        {"project add", "--client ID --name TEXT --rate MONEY [--not-billable]", "add a project", projectAdd},
        {"project edit", "ID [--name TEXT] [--rate MONEY] [--billable | --not-billable]", "change a project",
         projectEdit},
    };
}

}  // namespace cli
