// Runs one of the command-line tools as a child process in a given folder.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct ToolRun {
  int status = -1;
  QByteArray out;
  QByteArray err;
};

// `input` goes to the tool's standard input.
ToolRun runTool(const QString& tool, const QStringList& args, const QString& folder, const QByteArray& input = {});
