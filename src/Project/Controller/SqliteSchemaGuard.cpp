#include "Project/Controller/SqliteSchemaGuard.h"

#include "Project/Controller/ProjectDbAccess.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <cstring>
#include <mutex>

namespace
{

// Deterministic built-ins that an index or a trigger of another program may
// call: none of them builds a value larger than its arguments or reads
// anything but its arguments.
const char* const ListedFunctions[] = {"abs", "coalesce", "glob", "ifnull", "iif", "instr", "length", "like",
    "likelihood", "likely", "lower", "ltrim", "max", "min", "nullif", "round", "rtrim", "sign", "substr", "substring",
    "trim", "typeof", "unicode", "unlikely", "upper"};

bool IsListedFunction(const QByteArray& name)
{
    for (const char* listed : ListedFunctions)
    {
        if (qstricmp(name.constData(), listed) == 0)
            return true;
    }
    return false;
}

sqlite3* Handle(const QSqlDatabase& database)
{
    if (!database.isOpen() || !database.driver())
        return nullptr;
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

struct Expectation
{
    int createAction = 0;
    QByteArray table;
    QByteArray object;
    bool allowFunctions = false;
    int creations = 0;
    bool refused = false;
    // Refused for calling a function outside the list.
    bool calls = false;
};

bool IsSchemaTable(const char* name)
{
    return name && (qstricmp(name, "sqlite_master") == 0 || qstricmp(name, "sqlite_schema") == 0);
}

bool IsMain(const char* database)
{
    return database && std::strcmp(database, "main") == 0;
}

// A creation the statement may make: the object expected, once, and what
// SQLite makes with a new table itself.
bool AllowsCreation(Expectation& expectation, int action, const char* first, const char* second, const char* database)
{
    // The table is the first argument of a table, the second of an index
    // or trigger.
    const char* table = action == SQLITE_CREATE_TABLE ? first : second;
    if (action == expectation.createAction && IsMain(database) && table && first
        && expectation.table == QByteArray(table) && expectation.object == QByteArray(first)
        && expectation.creations == 0)
    {
        ++expectation.creations;
        return true;
    }
    if (action == SQLITE_CREATE_INDEX && expectation.createAction == SQLITE_CREATE_TABLE && IsMain(database) && table
        && expectation.table == QByteArray(table) && first && QByteArray(first).startsWith("sqlite_autoindex_"))
    {
        // The index SQLite makes itself for a UNIQUE or PRIMARY KEY
        // constraint of the new table.
        return true;
    }
    // SQLite's own table of AUTOINCREMENT counters, made with the first
    // such table.
    return action == SQLITE_CREATE_TABLE && expectation.createAction == SQLITE_CREATE_TABLE && IsMain(database) && first
        && qstrcmp(first, "sqlite_sequence") == 0;
}

// Called by SQLite for every action while it compiles the statement.
int Authorize(void* data, int action, const char* first, const char* second, const char* database, const char*)
{
    auto* expectation = static_cast<Expectation*>(data);
    bool allowed = false;
    switch (action)
    {
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TRIGGER:
        allowed = AllowsCreation(*expectation, action, first, second, database);
        break;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_READ:
        // The bookkeeping of the new object in the schema table, and the
        // rows of the table itself that a new index is built from.
        allowed = IsMain(database)
            && (IsSchemaTable(first)
                || (action == SQLITE_READ && expectation->table == QByteArray(first ? first : "")));
        break;
    case SQLITE_REINDEX:
        // A new index is filled at once.
        allowed = expectation->createAction == SQLITE_CREATE_INDEX && first && expectation->object == QByteArray(first);
        break;
    case SQLITE_FUNCTION:
        // Column defaults and checks of a table and the expressions of an
        // index are compiled with the statement; only an index evaluates
        // them at once, for every row, so it may call listed functions only.
        allowed = expectation->allowFunctions
            && (expectation->createAction != SQLITE_CREATE_INDEX || IsListedFunction(QByteArray(second)));
        expectation->calls = expectation->calls || !allowed;
        break;
    default:
        allowed = false;
        break;
    }
    if (!allowed)
    {
        expectation->refused = true;
        qDebug("Schema statement refused at action %d (%s, %s, %s).", action, first ? first : "-",
            second ? second : "-", database ? database : "-");
    }
    return allowed ? SQLITE_OK : SQLITE_DENY;
}

QString KindText(SqliteSchemaGuard::ObjectKind kind)
{
    switch (kind)
    {
    case SqliteSchemaGuard::ObjectKind::Table:
        return QStringLiteral("table");
    case SqliteSchemaGuard::ObjectKind::Index:
        return QStringLiteral("index");
    case SqliteSchemaGuard::ObjectKind::Trigger:
        return QStringLiteral("trigger");
    }
    return QString();
}

bool IsIdentifierStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || (static_cast<unsigned char>(c) >= 0x80);
}

bool IsIdentifierPart(char c)
{
    return IsIdentifierStart(c) || (c >= '0' && c <= '9') || c == '$';
}

// A token of a statement's text: a word (a keyword or a bare name), a
// quoted name, a literal (a string, a number, a blob) or one sign.
struct Token
{
    enum Kind
    {
        Word,
        QuotedName,
        Literal,
        Sign
    };
    Kind kind = Sign;
    QByteArray text;
};

// Where the blanks and comments that start at i end: i itself when none
// starts there.
int PastBlanks(const QByteArray& text, int i)
{
    const int size = text.size();
    while (i < size)
    {
        const char c = text.at(i);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v')
        {
            ++i;
        }
        else if (c == '-' && i + 1 < size && text.at(i + 1) == '-')
        {
            while (i < size && text.at(i) != '\n')
                ++i;
        }
        else if (c == '/' && i + 1 < size && text.at(i + 1) == '*')
        {
            const int end = text.indexOf("*/", i + 2);
            i = end < 0 ? size : end + 2;
        }
        else
        {
            break;
        }
    }
    return i;
}

// The quoted name or string that starts at i; returns where it ends. A
// doubled quote stands for itself inside the quotes.
int ReadQuoted(const QByteArray& text, int i, Token& token)
{
    const int size = text.size();
    const char c = text.at(i);
    const char close = c == '[' ? ']' : c;
    int end = i + 1;
    QByteArray content;
    while (end < size)
    {
        if (text.at(end) == close)
        {
            if (close != ']' && end + 1 < size && text.at(end + 1) == close)
            {
                content.append(close);
                end += 2;
                continue;
            }
            break;
        }
        content.append(text.at(end));
        ++end;
    }
    token.kind = c == '\'' ? Token::Literal : Token::QuotedName;
    token.text = content;
    return end + 1;
}

// The token that starts at i, no blank; returns where it ends.
int ReadToken(const QByteArray& text, int i, Token& token)
{
    const int size = text.size();
    const char c = text.at(i);
    if (c == '\'' || c == '"' || c == '`' || c == '[')
        return ReadQuoted(text, i, token);
    if ((c == 'x' || c == 'X') && i + 1 < size && text.at(i + 1) == '\'')
    {
        const int end = text.indexOf('\'', i + 2);
        token.kind = Token::Literal;
        return end < 0 ? size : end + 1;
    }
    if (IsIdentifierStart(c))
    {
        int end = i + 1;
        while (end < size && IsIdentifierPart(text.at(end)))
            ++end;
        token.kind = Token::Word;
        token.text = text.mid(i, end - i);
        return end;
    }
    if ((c >= '0' && c <= '9') || (c == '.' && i + 1 < size && text.at(i + 1) >= '0' && text.at(i + 1) <= '9'))
    {
        int end = i + 1;
        while (end < size && (IsIdentifierPart(text.at(end)) || text.at(end) == '.'))
            ++end;
        token.kind = Token::Literal;
        return end;
    }
    token.kind = Token::Sign;
    token.text = QByteArray(1, c);
    return i + 1;
}

// The tokens of text, comments left out. An unclosed quote ends the text.
QList<Token> Tokenize(const QByteArray& text)
{
    QList<Token> tokens;
    for (int i = PastBlanks(text, 0); i < text.size(); i = PastBlanks(text, i))
    {
        Token token;
        i = ReadToken(text, i, token);
        tokens.append(token);
    }
    return tokens;
}

bool IsWord(const Token& token, const char* word)
{
    return token.kind == Token::Word && qstricmp(token.text.constData(), word) == 0;
}

bool IsSign(const Token& token, char sign)
{
    return token.kind == Token::Sign && token.text.size() == 1 && token.text.at(0) == sign;
}

bool IsName(const Token& token)
{
    return token.kind == Token::Word || token.kind == Token::QuotedName;
}

// A table's text holds an expression where it has a CHECK constraint, a
// generated column ("AS (...)", with or without GENERATED ALWAYS) or is a
// virtual table, whose module runs on every read. Defaults are expressions
// too, but no statement of this program evaluates them: a carried table's
// rows are copied with every stored column named.
bool TableHoldsExpression(const QList<Token>& tokens)
{
    if (tokens.size() > 1 && IsWord(tokens.at(0), "CREATE") && IsWord(tokens.at(1), "VIRTUAL"))
        return true;
    for (const Token& token : tokens)
    {
        if (IsWord(token, "CHECK") || IsWord(token, "AS") || IsWord(token, "GENERATED"))
            return true;
    }
    return false;
}

// A table's options, after its columns' closing parenthesis, name WITHOUT
// ROWID.
bool TableIsWithoutRowid(const QList<Token>& tokens)
{
    int depth = 0;
    bool columns = false;
    for (int at = 0; at < tokens.size(); ++at)
    {
        const Token& token = tokens.at(at);
        if (IsSign(token, '('))
            ++depth;
        else if (IsSign(token, ')') && --depth == 0)
            columns = true;
        else if (columns && depth == 0 && IsWord(token, "WITHOUT") && at + 1 < tokens.size()
            && IsWord(tokens.at(at + 1), "ROWID"))
            return true;
    }
    return false;
}

// An index holds none where each of its terms is a column, maybe with its
// collation and order, and no WHERE clause follows them.
bool IndexHoldsExpression(const QList<Token>& tokens)
{
    int at = 0;
    while (at < tokens.size() && !IsSign(tokens.at(at), '('))
        ++at;
    if (at >= tokens.size())
        return true;
    ++at;
    for (;;)
    {
        if (at >= tokens.size() || !IsName(tokens.at(at)))
            return true;
        ++at;
        if (at + 1 < tokens.size() && IsWord(tokens.at(at), "COLLATE") && IsName(tokens.at(at + 1)))
            at += 2;
        if (at < tokens.size() && (IsWord(tokens.at(at), "ASC") || IsWord(tokens.at(at), "DESC")))
            ++at;
        if (at < tokens.size() && IsSign(tokens.at(at), ','))
        {
            ++at;
            continue;
        }
        break;
    }
    return !(at + 1 == tokens.size() && IsSign(tokens.at(at), ')'));
}

// The reads of each file's schema, by the name its connection gives it.
std::mutex& SchemaReadsMutex()
{
    static std::mutex mutex;
    return mutex;
}

QHash<QString, int>& SchemaReads()
{
    static QHash<QString, int> reads;
    return reads;
}

void CountSchemaRead(const QString& databaseName)
{
    const std::lock_guard<std::mutex> lock(SchemaReadsMutex());
    ++SchemaReads()[databaseName];
}

} // namespace

bool SqliteSchemaGuard::HoldsExpression(const QString& type, const QString& statement)
{
    if (type == QLatin1String("index") && statement.isNull())
        return false;
    const QList<Token> tokens = Tokenize(statement.toUtf8());
    if (type == QLatin1String("table"))
        return TableHoldsExpression(tokens);
    if (type == QLatin1String("index"))
        return IndexHoldsExpression(tokens);
    // A trigger's body and a view's query are nothing but expressions.
    return true;
}

SqliteSchemaGuard::Schema SqliteSchemaGuard::ReadSchema(const QSqlDatabase& database)
{
    CountSchemaRead(database.databaseName());
    Schema schema;
    QSqlQuery query(database);
    query.setForwardOnly(true);
    // The text of a statement past the bound is not taken: the object
    // counts as one that holds an expression.
    if (!query.exec(QStringLiteral("SELECT type, name, tbl_name, substr(sql, 1, %1), length(sql) > %1, sql IS NULL "
                                   "FROM main.sqlite_master ORDER BY rowid")
                        .arg(SchemaStatementBound)))
    {
        schema.error = query.lastError();
        return schema;
    }
    while (query.next())
    {
        SchemaObject object;
        object.type = query.value(0).toString();
        object.name = query.value(1).toString();
        object.table = query.value(2).toString();
        const bool tooLong = query.value(4).toBool();
        object.sql = query.value(5).toBool() ? QString() : query.value(3).toString();
        object.holdsExpression = tooLong || HoldsExpression(object.type, object.sql);
        object.withoutRowid =
            object.type == QLatin1String("table") && TableIsWithoutRowid(Tokenize(object.sql.toUtf8()));
        schema.objects.append(object);
    }
    if (query.lastError().isValid())
    {
        schema.error = query.lastError();
        schema.objects.clear();
        return schema;
    }
    schema.read = true;
    return schema;
}

int SqliteSchemaGuard::SchemaReadsOf(const QString& databaseName)
{
    const std::lock_guard<std::mutex> lock(SchemaReadsMutex());
    return SchemaReads().value(databaseName);
}

bool SqliteSchemaGuard::CallsListedFunctionsOnly(const QString& statement)
{
    // SQLite compiles the body of a trigger only when a statement fires it,
    // so its calls are found in the text: every name followed by an opening
    // parenthesis that is not a keyword, nor a table with its column list
    // after INTO, TABLE, ON or WITH, is a call.
    const QList<Token> tokens = Tokenize(statement.toUtf8());
    QByteArray previous;
    for (int i = 0; i < tokens.size(); ++i)
    {
        const Token& token = tokens.at(i);
        if (!IsName(token))
        {
            previous = token.kind == Token::Literal ? QByteArray("'") : token.text;
            continue;
        }
        const QByteArray& name = token.text;
        const bool keyword = token.kind == Token::Word && sqlite3_keyword_check(name.constData(), name.size()) != 0;
        const bool called = i + 1 < tokens.size() && IsSign(tokens.at(i + 1), '(');
        // Keywords that are also the names of functions.
        const bool functionKeyword = qstricmp(name.constData(), "replace") == 0
            || qstricmp(name.constData(), "like") == 0 || qstricmp(name.constData(), "glob") == 0
            || qstricmp(name.constData(), "match") == 0 || qstricmp(name.constData(), "regexp") == 0;
        const bool listName = qstricmp(previous.constData(), "into") == 0
            || qstricmp(previous.constData(), "table") == 0 || qstricmp(previous.constData(), "with") == 0
            || qstricmp(previous.constData(), "recursive") == 0 || qstricmp(previous.constData(), "on") == 0;
        if (called && (!keyword || functionKeyword) && !listName && !IsListedFunction(name))
        {
            qDebug("Trigger statement refused: it calls '%s'.", name.constData());
            return false;
        }
        previous = name;
    }
    return true;
}

sqlite3* SqliteSchemaGuard::NativeHandle(const QSqlDatabase& database)
{
    return Handle(database);
}

bool SqliteSchemaGuard::LimitValueLength(const QSqlDatabase& database, int bytes)
{
    sqlite3* handle = Handle(database);
    if (!handle)
        return false;
    sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, bytes);
    return true;
}

SqliteSchemaGuard::ValueLengthScope::ValueLengthScope(const QSqlDatabase& database, int bytes)
    : m_handle(Handle(database))
{
    if (m_handle)
        m_before = sqlite3_limit(m_handle, SQLITE_LIMIT_LENGTH, bytes);
}

bool SqliteSchemaGuard::ValueLengthScope::Refused() const
{
    return m_handle && sqlite3_errcode(m_handle) == SQLITE_TOOBIG;
}

SqliteSchemaGuard::ValueLengthScope::~ValueLengthScope()
{
    if (m_handle && m_before >= 0)
        sqlite3_limit(m_handle, SQLITE_LIMIT_LENGTH, m_before);
}

namespace
{
// Virtual-machine steps between two checks of a budget.
constexpr int StepsPerCheck = 1000;
} // namespace

SqliteSchemaGuard::StepBudget::StepBudget(const QSqlDatabase& database, qint64 steps)
    : m_handle(Handle(database)), m_remaining(steps)
{
    if (m_handle)
        sqlite3_progress_handler(m_handle, StepsPerCheck, &StepBudget::Check, this);
}

SqliteSchemaGuard::StepBudget::~StepBudget()
{
    if (m_handle)
        sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
}

int SqliteSchemaGuard::StepBudget::Check(void* data)
{
    auto* budget = static_cast<StepBudget*>(data);
    budget->m_remaining -= StepsPerCheck;
    if (budget->m_remaining > 0)
        return 0;
    qWarning("A statement was interrupted: the reads of the file ran out of their step budget.");
    return 1;
}

bool SqliteSchemaGuard::EnableDefensiveMode(const QSqlDatabase& database)
{
    sqlite3* handle = Handle(database);
    if (!handle)
        return false;
    int enabled = 0;
    return sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, &enabled) == SQLITE_OK && enabled == 1;
}

bool SqliteSchemaGuard::IsInTransaction(const QSqlDatabase& database)
{
    sqlite3* handle = Handle(database);
    return handle && sqlite3_get_autocommit(handle) == 0;
}

namespace
{
// What the foreign statement that creates the object of kind may do.
Expectation ExpectationOf(
    SqliteSchemaGuard::ObjectKind kind, const QString& statement, const QString& table, const QString& objectName)
{
    Expectation expectation;
    expectation.table = table.toUtf8();
    expectation.object = objectName.toUtf8();
    switch (kind)
    {
    case SqliteSchemaGuard::ObjectKind::Table:
        expectation.createAction = SQLITE_CREATE_TABLE;
        expectation.allowFunctions = true;
        break;
    case SqliteSchemaGuard::ObjectKind::Index:
        expectation.createAction = SQLITE_CREATE_INDEX;
        expectation.allowFunctions = true;
        break;
    case SqliteSchemaGuard::ObjectKind::Trigger:
        expectation.createAction = SQLITE_CREATE_TRIGGER;
        expectation.calls = !SqliteSchemaGuard::CallsListedFunctionsOnly(statement);
        expectation.refused = expectation.calls;
        break;
    }
    return expectation;
}

// A stored schema statement is one statement; any text behind it is
// refused before anything runs.
void RefuseTextBehind(sqlite3* handle, const QString& statement, Expectation& expectation)
{
    const QByteArray text = statement.toUtf8();
    sqlite3_stmt* prepared = nullptr;
    const char* tail = nullptr;
    sqlite3_set_authorizer(handle, &Authorize, &expectation);
    sqlite3_prepare_v2(handle, text.constData(), text.size(), &prepared, &tail);
    sqlite3_set_authorizer(handle, nullptr, nullptr);
    sqlite3_finalize(prepared);
    if (tail && !QByteArray(tail).trimmed().isEmpty())
        expectation.refused = true;
    expectation.creations = 0;
}

// Runs the statement under the authorizer; the database's text of a
// failure that was no refusal goes to failure.
bool RunAuthorized(
    QSqlDatabase& database, sqlite3* handle, const QString& statement, Expectation& expectation, QString& failure)
{
    QSqlQuery query(database);
    sqlite3_set_authorizer(handle, &Authorize, &expectation);
    // Qt's driver refuses a text with more than one statement.
    const bool executed = query.exec(statement);
    sqlite3_set_authorizer(handle, nullptr, nullptr);
    if (!executed && !expectation.refused)
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        failure = query.lastError().databaseText();
    }
    return executed;
}

QString NotCarriedText(bool calls, SqliteSchemaGuard::ObjectKind kind, const QString& objectName, const QString& table)
{
    return calls ? QCoreApplication::translate("SqliteSchemaGuard",
               "The %1 '%2' of table '%3' was not carried over: it calls functions other than a few "
               "deterministic built-ins.")
                       .arg(KindText(kind), objectName, table)
                 : QCoreApplication::translate("SqliteSchemaGuard",
                     "The %1 '%2' of table '%3' was not carried over: its stored statement is not a "
                     "plain creation of it.")
                       .arg(KindText(kind), objectName, table);
}
} // namespace

Trevalo::ReturnData SqliteSchemaGuard::ExecuteForeignStatement(
    QSqlDatabase& database, const QString& statement, ObjectKind kind, const QString& table, const QString& objectName)
{
    sqlite3* handle = Handle(database);
    if (!handle || !EnableDefensiveMode(database))
    {
        qCritical("Foreign schema statement not run: no open SQLite connection with defensive mode.");
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed,
            QCoreApplication::translate("SqliteSchemaGuard", "Failed to open database."));
    }

    Expectation expectation = ExpectationOf(kind, statement, table, objectName);
    RefuseTextBehind(handle, statement, expectation);
    QString failure;
    const bool executed = !expectation.refused && RunAuthorized(database, handle, statement, expectation, failure);
    if (expectation.refused || (executed && expectation.creations != 1) || (!executed && expectation.creations == 0))
    {
        const QString message = NotCarriedText(expectation.calls, kind, objectName, table);
        qWarning("%s", qUtf8Printable(message));
        return Trevalo::ReturnData(Trevalo::ReturnWarning, message);
    }
    if (!executed)
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed,
            QCoreApplication::translate("SqliteSchemaGuard", "Failed to create %1 '%2'.")
                    .arg(KindText(kind), objectName)
                + (failure.isEmpty() ? QString() : QLatin1Char(' ') + failure));
    return {};
}
