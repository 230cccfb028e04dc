#pragma once

#include <QString>
#include <QStringList>

// The programs of the suite start one another by name from the folder of the running
// program, never from the working directory: a file of that name planted in the
// current folder must not run in its place.
namespace tarvo::ui {

// Full path of program `name` beside the running one in `folder`.
QString siblingProgramPath(const QString& folder, const QString& name);

// Starts program `name` from `folder`, detached, with `arguments` (each handed over as
// it is, no shell between), in the caller's
// working directory (the user's folder, where file dialogs open: an installed suite's
// program folder is /usr/bin, where nobody saves files). False when there is no such
// executable file or it could not be started.
bool startSiblingProgram(const QString& folder, const QString& name,
                         const QStringList& arguments = {});

}  // namespace tarvo::ui
