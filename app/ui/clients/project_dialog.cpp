/*
 * Backs the dialog that adds or edits a client's project. open() reads the client and, for an id
 * of 0 or more, the project into the editable fields; the setters change only those fields. save()
 * checks them and writes, while toggleArchived() writes at once, separately from the other edits.
 * Both writes notify the application state after the store call, within the same attempt.
 */
#include "ui/clients/project_dialog.h"

#include "core/units.h"

ProjectDialogModel::ProjectDialogModel(AppState *state, QObject *parent) : ViewModel(parent)
{
    setState(state);
}

void ProjectDialogModel::open(qint64 clientId, qint64 projectId)
{
    if (!state())
        return;
    // Read into locals first, so a failed read returns with the dialog's fields untouched.
    std::optional<Client> client;
    std::optional<Project> project;
    if (!act(QStringLiteral("Couldn\u2019t open the project."), [&] {
            client = state()->repo().client(clientId);
            if (projectId >= 0)
                project = state()->repo().project(projectId);
        }))
        return;
    // The client has to be in place before the rate is formatted below, which uses its currency.
    if (client)
        m_client = *client;
    m_projectId = projectId;
    if (m_projectId >= 0) {
        if (const std::optional<Project> &p = project) {
            m_name = p->name;
            m_rate = moneyInput(p->rateMinor, m_client.currency);
            m_billable = p->billable;
            m_archived = p->archived;
        }
    }
    emit changed();
}

QString ProjectDialogModel::title() const
{
    return isNew() ? QStringLiteral("New project for ") + m_client.name : QStringLiteral("Edit project");
}

void ProjectDialogModel::setRate(const QString &v)
{
    if (m_rate == v)
        return;
    m_rate = v;
    emit changed();  // the line under the field follows what is typed
}

void ProjectDialogModel::setBillable(bool v)
{
    if (m_billable == v)
        return;
    m_billable = v;
    // Only the message goes; the typed rate stays and is there again when the project is made
    // billable once more.
    if (!v)
        m_rateError.clear();  // a disabled field carries no message
    emit changed();
}

bool ProjectDialogModel::save()
{
    if (!state())
        return false;
    // Both fields are checked before returning, so a blank name and a bad rate are reported
    // together. A name of spaces alone counts as blank.
    m_nameError = m_name.trimmed().isEmpty() ? QStringLiteral("Required") : QString();
    const std::optional<qint64> parsed = parseMoney(m_rate, m_client.currency);
    // A rate that does not parse blocks saving only for a billable project.
    m_rateError = m_billable && !parsed ? QStringLiteral("Enter a number") : QString();
    emit changed();
    if (!m_nameError.isEmpty() || !m_rateError.isEmpty())
        return false;

    // A project that is not billable keeps whatever rate its disabled field shows.
    const qint64 rate = parsed.value_or(0);
    AppState *app = state();
    return app->attempt(QStringLiteral("The project wasn’t saved."), [&] {
        if (isNew()) {
            app->repo().addProject(m_client.id, m_name.trimmed(), rate, m_billable);
        } else {
            Project p;
            p.id = m_projectId;
            app->repo().updateProject(p, m_name.trimmed(), rate, m_billable);
        }
        // Comes after the write, so an exception from the store skips it and nobody is told of a
        // change that did not happen.
        app->notify();
    });
}

bool ProjectDialogModel::toggleArchived()
{
    if (!state() || isNew())
        return false;
    AppState *app = state();
    // The target state is fixed up front, as the messages, the write and the field must agree on
    // it. The field itself flips only after success, so a failed attempt leaves the dialog showing
    // the old state.
    const bool archive = !m_archived;
    const bool done = app->attempt(archive ? QStringLiteral("The project wasn’t archived.")
                                           : QStringLiteral("The project wasn’t restored."),
                                   [&] {
                                       app->repo().setProjectArchived(m_projectId, archive);
                                       app->notify();
                                   });
    if (done) {
        m_archived = archive;
        app->toast(archive ? m_name.trimmed() + QStringLiteral(" archived: its time stays on the card and invoices.")
                           : m_name.trimmed() + QStringLiteral(" restored."));
        emit changed();
    }
    return done;
}
