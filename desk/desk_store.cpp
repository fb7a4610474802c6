#include "desk/desk_store.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace quelmo::desk {

namespace {

constexpr int kSchemaVersion = 1;
constexpr int kHistoryKept = 500;

QString stamp(const QDateTime& t) { return t.toString(Qt::ISODate); }
QDateTime unstamp(const QString& s) { return QDateTime::fromString(s, Qt::ISODate); }

const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS words(id INTEGER PRIMARY KEY, latin TEXT NOT NULL, russian TEXT NOT NULL, "
    "added TEXT NOT NULL, box INTEGER NOT NULL DEFAULT 0, due TEXT NOT NULL, answers INTEGER NOT NULL DEFAULT 0, "
    "UNIQUE(latin, russian))",
    // The log outlives a removed word: the day's count stays what it was.
    "CREATE TABLE IF NOT EXISTS answers(id INTEGER PRIMARY KEY, word INTEGER NOT NULL, grade INTEGER NOT NULL, "
    "at TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS history(id INTEGER PRIMARY KEY, phrase TEXT NOT NULL, base TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS settings(name TEXT PRIMARY KEY, value)",
};

}  // namespace

StoreError::StoreError(const QString& message) : std::runtime_error(message.toStdString()), text_(message) {}

DeskStore::DeskStore(const QString& path) : path_(path) {
  static std::atomic<int> serial{0};
  connection_ = QStringLiteral("quelmo-desk-%1").arg(++serial);
}

DeskStore::~DeskStore() {
  if (open_) QSqlDatabase::database(connection_, false).close();
  QSqlDatabase::removeDatabase(connection_);
}

void DeskStore::fail(const QString& what, const QString& why) {
  throw StoreError(QStringLiteral("Файл «Моих слов» %1: %2 не удалось (%3)").arg(path_, what, why));
}

bool DeskStore::open(bool create) {
  if (open_) return true;
  if (!create && !QFileInfo::exists(path_)) return false;
  if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
    throw StoreError(QStringLiteral("Нет драйвера SQLite для Qt (пакет libqt6sql6-sqlite): «Мои слова», "
                                    "история и настройки не сохраняются."));
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    {
      QSqlDatabase db = QSqlDatabase::contains(connection_) ? QSqlDatabase::database(connection_, false)
                                                            : QSqlDatabase::addDatabase("QSQLITE", connection_);
      db.setDatabaseName(path_);
      db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
      if (!db.open()) fail(QStringLiteral("открыть"), db.lastError().text());
    }
    open_ = true;
    if (usable()) {
      createSchema();
      return true;
    }
    if (attempt == 0) setAside(QStringLiteral("файл поврежден или это не база программы"));
  }
  fail(QStringLiteral("создать заново"), QStringLiteral("новый файл тоже не читается"));
}

// A file of ours passes SQLite's own check and carries our schema version (or
// none yet, with no tables: a new file).
bool DeskStore::usable() {
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next() || q.value(0).toString() != QStringLiteral("ok"))
    return false;
  if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) return false;
  const int version = q.value(0).toInt();
  if (version == kSchemaVersion) return true;
  if (version != 0) return false;
  if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next()) return false;
  return q.value(0).toInt() == 0;
}

void DeskStore::setAside(const QString& why) {
  QSqlDatabase::database(connection_, false).close();
  open_ = false;
  const QString aside = path_ + QStringLiteral(".damaged-") +
                        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
  // The damaged file is kept for whoever wants to rescue it; a journal beside
  // it belongs to it.
  if (!QFile::rename(path_, aside)) fail(QStringLiteral("отложить поврежденный файл"), aside);
  QFile::rename(path_ + QStringLiteral("-journal"), aside + QStringLiteral("-journal"));
  if (onDamage) {
    onDamage(QStringLiteral("Файл «Моих слов» %1 не читается (%2). Он переименован в %3, "
                            "начат новый файл.")
                 .arg(path_, why, aside));
  }
}

void DeskStore::createSchema() {
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  QSqlQuery q(db);
  q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
  if (!db.transaction()) fail(QStringLiteral("начать запись"), db.lastError().text());
  for (const char* statement : kSchema) {
    if (!q.exec(QString::fromLatin1(statement))) {
      const QString why = q.lastError().text();
      db.rollback();
      fail(QStringLiteral("создать таблицы"), why);
    }
  }
  if (!q.exec(QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion)) || !db.commit()) {
    const QString why = db.lastError().text();
    db.rollback();
    fail(QStringLiteral("создать таблицы"), why);
  }
}

namespace {

// One change: the statements run in one transaction, committed before the
// function returns.
template <class Body>
void inTransaction(const QString& connection, Body body, const std::function<void(const QString&)>& fail) {
  QSqlDatabase db = QSqlDatabase::database(connection, false);
  if (!db.transaction()) fail(db.lastError().text());
  QSqlQuery q(db);
  QString why;
  if (!body(q, why)) {
    db.rollback();
    fail(why);
  }
  if (!db.commit()) {
    const QString commitWhy = db.lastError().text();
    db.rollback();
    fail(commitWhy);
  }
}

}  // namespace

bool DeskStore::addWord(const QString& latin, const QString& russian, const QDateTime& now) {
  open(true);
  bool added = false;
  inTransaction(
      connection_,
      [&](QSqlQuery& q, QString& why) {
        q.prepare(QStringLiteral("INSERT OR IGNORE INTO words(latin, russian, added, due) VALUES(?, ?, ?, ?)"));
        q.addBindValue(latin);
        q.addBindValue(russian);
        q.addBindValue(stamp(now));
        q.addBindValue(stamp(now));
        if (!q.exec()) {
          why = q.lastError().text();
          return false;
        }
        added = q.numRowsAffected() == 1;
        return true;
      },
      [&](const QString& why) { fail(QStringLiteral("записать слово"), why); });
  return added;
}

void DeskStore::removeWord(qint64 id) {
  if (!open(false)) return;
  inTransaction(
      connection_,
      [&](QSqlQuery& q, QString& why) {
        q.prepare(QStringLiteral("DELETE FROM words WHERE id = ?"));
        q.addBindValue(id);
        if (q.exec()) return true;
        why = q.lastError().text();
        return false;
      },
      [&](const QString& why) { fail(QStringLiteral("удалить слово"), why); });
}

bool DeskStore::contains(const QString& latin, const QString& russian) {
  if (!open(false)) return false;
  QSqlQuery q(QSqlDatabase::database(connection_, false));
  q.prepare(QStringLiteral("SELECT 1 FROM words WHERE latin = ? AND russian = ?"));
  q.addBindValue(latin);
  q.addBindValue(russian);
  if (!q.exec()) fail(QStringLiteral("прочитать"), q.lastError().text());
  return q.next();
}

QList<StarredWord> DeskStore::words() {
  QList<StarredWord> out;
  if (!open(false)) return out;
  QSqlQuery q(QSqlDatabase::database(connection_, false));
  if (!q.exec(QStringLiteral("SELECT id, latin, russian, added, box, due, answers FROM words ORDER BY id")))
    fail(QStringLiteral("прочитать"), q.lastError().text());
  while (q.next()) {
    StarredWord w;
    w.id = q.value(0).toLongLong();
    w.latin = q.value(1).toString();
    w.russian = q.value(2).toString();
    w.added = unstamp(q.value(3).toString());
    w.box = q.value(4).toInt();
    w.due = unstamp(q.value(5).toString());
    w.answers = q.value(6).toInt();
    out.append(w);
  }
  return out;
}

void DeskStore::recordAnswer(qint64 id, Grade grade, int box, const QDateTime& due, const QDateTime& now) {
  open(true);
  inTransaction(
      connection_,
      [&](QSqlQuery& q, QString& why) {
        q.prepare(QStringLiteral("UPDATE words SET box = ?, due = ?, answers = answers + 1 WHERE id = ?"));
        q.addBindValue(box);
        q.addBindValue(stamp(due));
        q.addBindValue(id);
        if (!q.exec()) {
          why = q.lastError().text();
          return false;
        }
        q.prepare(QStringLiteral("INSERT INTO answers(word, grade, at) VALUES(?, ?, ?)"));
        q.addBindValue(id);
        q.addBindValue(static_cast<int>(grade));
        q.addBindValue(stamp(now));
        if (!q.exec()) {
          why = q.lastError().text();
          return false;
        }
        return true;
      },
      [&](const QString& why) { fail(QStringLiteral("записать ответ"), why); });
}

int DeskStore::answersOn(const QDate& day) {
  if (!open(false)) return 0;
  QSqlQuery q(QSqlDatabase::database(connection_, false));
  q.prepare(QStringLiteral("SELECT count(*) FROM answers WHERE at >= ? AND at < ?"));
  q.addBindValue(stamp(QDateTime(day, QTime(0, 0))));
  q.addBindValue(stamp(QDateTime(day.addDays(1), QTime(0, 0))));
  if (!q.exec() || !q.next()) fail(QStringLiteral("прочитать"), q.lastError().text());
  return q.value(0).toInt();
}

void DeskStore::addHistory(const HistoryEntry& entry) {
  open(true);
  inTransaction(
      connection_,
      [&](QSqlQuery& q, QString& why) {
        // The same search twice in a row is kept once.
        if (!q.exec(QStringLiteral("SELECT phrase, base FROM history ORDER BY id DESC LIMIT 1"))) {
          why = q.lastError().text();
          return false;
        }
        if (q.next() && q.value(0).toString() == entry.phrase && q.value(1).toString() == entry.base) return true;
        q.prepare(QStringLiteral("INSERT INTO history(phrase, base) VALUES(?, ?)"));
        q.addBindValue(entry.phrase);
        q.addBindValue(entry.base);
        if (!q.exec() ||
            !q.exec(QStringLiteral("DELETE FROM history WHERE id <= (SELECT max(id) FROM history) - %1").arg(kHistoryKept))) {
          why = q.lastError().text();
          return false;
        }
        return true;
      },
      [&](const QString& why) { fail(QStringLiteral("записать историю"), why); });
}

QList<HistoryEntry> DeskStore::history(int limit) {
  QList<HistoryEntry> out;
  if (!open(false)) return out;
  QSqlQuery q(QSqlDatabase::database(connection_, false));
  q.prepare(QStringLiteral("SELECT phrase, base FROM (SELECT id, phrase, base FROM history ORDER BY id DESC LIMIT ?) "
                           "ORDER BY id"));
  q.addBindValue(limit);
  if (!q.exec()) fail(QStringLiteral("прочитать историю"), q.lastError().text());
  while (q.next()) out.append({q.value(0).toString(), q.value(1).toString()});
  return out;
}

QVariant DeskStore::setting(const QString& name, const QVariant& fallback) {
  if (!open(false)) return fallback;
  QSqlQuery q(QSqlDatabase::database(connection_, false));
  q.prepare(QStringLiteral("SELECT value FROM settings WHERE name = ?"));
  q.addBindValue(name);
  if (!q.exec()) fail(QStringLiteral("прочитать настройки"), q.lastError().text());
  return q.next() ? q.value(0) : fallback;
}

void DeskStore::setSetting(const QString& name, const QVariant& value) {
  open(true);
  inTransaction(
      connection_,
      [&](QSqlQuery& q, QString& why) {
        q.prepare(QStringLiteral("INSERT OR REPLACE INTO settings(name, value) VALUES(?, ?)"));
        q.addBindValue(name);
        q.addBindValue(value);
        if (q.exec()) return true;
        why = q.lastError().text();
        return false;
      },
      [&](const QString& why) { fail(QStringLiteral("записать настройки"), why); });
}

}  // namespace quelmo::desk
