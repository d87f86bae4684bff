/*
 * Implements the chart file commands: loading a chart file into chart one or chart two, saving a
 * chart, and asking about unsaved changes before a chart is replaced. Every command first checks
 * Ephemeris().ForCommand(), and all state lives in the model's slots, so the page or chart chosen
 * with SetActiveSlot decides which slot is read or written. Loading goes through AbortIfNotSaved,
 * then RefusedAsChart, then LoadHoroscope. Saving checks the input, converts it to what the format
 * can store, writes it to lines and reads those lines back to compare, and only then writes the
 * file and marks the chart saved.
 */
#include "ChartFileCommands.h"

#include "core/ShownPath.h"

#include "CollectionCommands.h"
#include "PlacesAndEvents.h"
#include "ProgramModel.h"

#include "core/ConversionError.h"
#include "files/AafFile.h"
#include "files/AafReader.h"
#include "files/AafStorable.h"
#include "files/AafWriter.h"

#include <QFileInfo>

namespace ortolan {

namespace {
const QString kChartFilter = QStringLiteral("|*.aaf");
}

// The checks run in order: a group file first, then any path containing ".qck" in any letter case,
// then a file that holds several charts. Each refusal shows its own message and returns true.
bool tChartFileCommands::RefusedAsChart(const QString& path) {
    // A group file lists chart files: it is no chart, and reading it as one
    // would report a damaged chart.
    if (IsGroupFileName(path)) {
        model_.Dialogs().ShowInfo(model_.Text(QStringLiteral("GroupNotChart")));
        return true;
    }
    // The load dialog offers *.qck files, so choosing one leads here to this explanation and not
    // to a failed read.
    if (path.toLower().contains(QLatin1String(".qck")) || HasSeveralCharts(path)) {
        model_.Dialogs().ShowInfo(model_.Text(QStringLiteral("Err21*1")) + "\r\n" + model_.Text(QStringLiteral("Err21*2")));
        return true;
    }
    return false;
}

bool tChartFileCommands::LoadCommand() {
    // The unsaved-changes question comes before the file dialog, so a Cancel ends the command
    // without a dialog.
    if (!model_.Ephemeris().ForCommand() || AbortIfNotSaved(false))
        return false;
    MakeFolder(model_.Dirs().DataDir);  // a user's chart folder is made on first use
    const QString path = model_.Dialogs().ChooseOpenFile(model_.Text(QStringLiteral("OpenTitle")), model_.Dirs().DataDir,
                                                         model_.Text(QStringLiteral("fAAF")) + "|*.aaf;*.qck");
    if (path.isEmpty())
        return false;
    if (RefusedAsChart(path))
        return false;
    return LoadHoroscope(path);
}

bool tChartFileCommands::OpenFile(const QString& path, tOneTwoCo chart, bool askFirst) {
    if (!model_.Ephemeris().ForCommand())
        return false;
    // The slot is chosen before the question, so AbortIfNotSaved looks at the chart that is about
    // to be replaced.
    model_.SetActiveSlot(ChartOfPage(chart));
    if (askFirst && AbortIfNotSaved(false))
        return false;
    // A missing path skips the refusal checks and goes on to LoadHoroscope, which reports it as
    // not found.
    if (QFileInfo::exists(path) && RefusedAsChart(path))
        return false;
    return LoadHoroscope(path);
}

bool tChartFileCommands::LoadHoroscope(const QString& path) {
    if (!model_.Ephemeris().ForCommand())
        return false;
    // The target is always chart one or chart two: with the composite active, ChartOfPage maps it
    // to chart two.
    const tOneTwoCo chartId = ChartOfPage(model_.ActiveSlot());
    tSlotState& slot = model_.Slot(chartId);
    QString reason;
    const bool exists = QFileInfo::exists(path);
    // When the path does not exist no read is attempted, so read is empty and the "File not found"
    // message is shown below.
    const auto read = exists ? ReadAafLines(path, &reason) : std::nullopt;
    if (!read) {
        // A folder, a device, a FIFO or a huge file is there, but is no chart file.
        model_.Dialogs().ShowError(exists ? model_.Text(QStringLiteral("FileUnreadable")) + "\n" + ShownPath(path) +
                                                "\n" + reason
                                          : model_.Text(QStringLiteral("File not found")));
        return false;
    }
    // Reset before the read, so a calculation chosen for the chart before is not carried over to
    // the loaded one.
    slot.calcWhat = 0;
    // The loaded chart shows its input panel alone: the lists of the chart
    // before (and of the composite made with it) go.
    model_.Lists().Close(chartId);
    model_.Lists().Close(tOneTwoCo::co);
    QStringList lines = *read;

    const QString whole = lines.join(QLatin1Char('\n'));
    // A file that has an A93 record but no B93 record gets a default B93 line right after its
    // first A93 line, and the user is told. A file with neither is left as it is.
    if (!whole.contains(QLatin1String("B93")) && whole.contains(QLatin1String("A93"))) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(QLatin1String("A93"))) {
                lines.insert(i + 1, QStringLiteral("B93:*,0n00,0e00,0e,0"));
                break;
            }
        model_.Dialogs().ShowError(model_.Text(QStringLiteral("Err04")) + " " + model_.Text(QStringLiteral("Err04c")));
    }

    // ReadAAF writes straight into the slot's input and collections. Its messages and its
    // conversion error are shown, but they do not stop the load.
    const tAafReadResult result = ReadAAF(lines, slot.input, slot.collections, model_.TextContext(), model_.Lang());
    for (const QString& message : result.messages)
        model_.Dialogs().ShowError(message);
    if (!result.conversionError.isEmpty())
        model_.Dialogs().ShowError(result.conversionError);
    if (result.releaseCompositeLock)
        model_.CompositeLocked = false;
    // A positive code means the read stopped early; the fields read up to that point stay in the
    // slot.
    if (result.code > 0)
        model_.Dialogs().ShowError(model_.Text(QStringLiteral("Err05")));

    // Relocation is switched off whatever the file held.
    tPlacesAndEvents(model_).RelocationOff(chartId);
    // A file that could not be read to its end leaves a mixture of its fields
    // and the chart before: it counts as changed, so nothing is written or
    // lost without a question.
    const bool complete = result.code == 0 && result.conversionError.isEmpty();
    model_.SetSaveMarks(chartId, !complete);
    model_.AddRecentChart(QFileInfo(path).absoluteFilePath());
    return true;
}

// Saves the chart of the active page, for example chart two when the composite is active.
bool tChartFileCommands::SaveCommand() {
    return SaveChart(ChartOfPage(model_.ActiveSlot()));
}

bool tChartFileCommands::SaveChart(tOneTwoCo chartId) {
    if (!model_.Ephemeris().ForCommand())
        return false;
    tSlotState& slot = model_.Slot(chartId);
    // A refused text is replaced and shown first, never saved unseen.
    if (!model_.CheckInput(chartId))
        return false;
    // The chart is saved without relocation, so a relocated chart is switched back before it is
    // written.
    if (slot.input.relocationOn)
        tPlacesAndEvents(model_).RelocationOff(chartId);

    MakeFolder(model_.Dirs().DataDir);
    QString path = model_.Dialogs().ChooseSaveFile(model_.Text(QStringLiteral("SaveTitle")), model_.Dirs().DataDir,
                                                   model_.Text(QStringLiteral("fAAF")) + kChartFilter,
                                                   CleanFileName(slot.input.person) + ".aaf");
    if (path.isEmpty())
        return false;
    // A name typed without the suffix gets ".aaf" added.
    if (!path.toLower().contains(QLatin1String(".aaf")))
        path += QStringLiteral(".aaf");
    const QString name = QFileInfo(path).fileName();
    if (QFileInfo::exists(path) &&
        model_.Dialogs().Confirm("<B>" + name.toHtmlEscaped() + "</B> " + model_.Text(QStringLiteral("exists.")),
                                 model_.Text(QStringLiteral("Replace it?")), false) != tDialogs::Yes)
        return false;

    // Brought up to date before saving, because the slot's planets are written with the input
    // below.
    model_.RefreshSlot(chartId);
    // The format has no escape: texts it cannot hold are named, with what is
    // written instead, before anything is written.
    const tAafStorable storable = AafStorable(slot.input, &slot.collections);
    // storable.changes lists each text that the format cannot hold, together with what would be
    // written instead. The user must answer Yes, or nothing is written.
    if (!storable.changes.empty() &&
        model_.Dialogs().Confirm(model_.Text(QStringLiteral("AafStandIns")) + "<br>" +
                                     AafStoredTextsMessage(storable.changes, model_.Lang())
                                         .toHtmlEscaped()
                                         .replace(QLatin1Char('\n'), QStringLiteral("<br>")),
                                 model_.Text(QStringLiteral("AafStandInsQ")), false) != tDialogs::Yes)
        return false;
    QStringList lines{AafHeaderLine()};
    try {
        // A tConversionError raised while writing the lines ends the save with the aMsgTZ message,
        // before any file is touched.
        WriteAAF(lines, false, {&slot.input, &slot.planets, &slot.collections, model_.Options().chart.houseSystem},
                 model_.TextContext(), model_.Lang());
    } catch (const tConversionError&) {
        model_.Dialogs().ShowError(model_.Text(QStringLiteral("aMsgTZ")));
        return false;
    }
    // The written lines are read back and compared with storable.input. Any field that would load
    // differently is named by its text key, and the save stops without writing.
    const QStringList differing =
        AafFieldsReadDifferently(lines, storable.input, &storable.collections, model_.TextContext(), model_.Lang());
    if (!differing.isEmpty()) {
        QStringList labels;
        for (const QString& key : differing)
            labels << model_.Text(key);
        model_.Dialogs().ShowError(model_.Text(QStringLiteral("AafNotReadBack")) + " " + labels.join(QStringLiteral(", ")));
        return false;
    }
    const QString failure = WriteAafLines(path, lines);
    if (!failure.isEmpty()) {
        model_.Dialogs().ShowError(model_.Text(QStringLiteral("SaveFailed")) + "\n" + path + "\n" + failure);
        return false;
    }
    model_.Dialogs().ShowInfo(name + " " + model_.Text(QStringLiteral("saved")));
    // The fields show what the file holds.
    slot.input = storable.input;
    slot.collections = storable.collections;
    model_.RefreshSlot(chartId);
    model_.SetSaveMarks(chartId, false);
    model_.AddRecentChart(QFileInfo(path).absoluteFilePath());
    return true;
}

// Looks at chart one, then chart two, and never at the composite. With both false, only the chart
// that matches the active slot is examined; with the composite active and both false, nothing is
// examined and the result is false. A chart is asked about only when its save mark is shown and it
// is not untouched.
bool tChartFileCommands::AbortIfNotSaved(bool both) {
    bool result = false;
    const tOneTwoCo active = model_.ActiveSlot();
    for (tOneTwoCo chartId : {tOneTwoCo::one, tOneTwoCo::two}) {
        const bool examined = both || (chartId == tOneTwoCo::one ? active == tOneTwoCo::one : active == tOneTwoCo::two);
        if (!examined || !model_.Slot(chartId).saveVisible || model_.Slot(chartId).untouched)
            continue;
        const int answer = model_.Dialogs().Confirm(
            model_.Text(QStringLiteral("TheChart")) + " <B>" + model_.Slot(chartId).input.person.toHtmlEscaped() + "</B> " +
                model_.Text(QStringLiteral("AbortQuestion1")),
            model_.Text(QStringLiteral("AbortQuestion2")), true);
        // Cancel stops at once, so with both true chart two is not asked about after a Cancel on
        // chart one.
        if (answer == tDialogs::Cancel)
            return true;
        // Any answer other than Yes or Cancel lets the caller go on without saving this chart.
        if (answer == tDialogs::Yes) {
            // Save the birth chart, not a synastry overlay of it.
            model_.Slot(chartId == tOneTwoCo::one ? tOneTwoCo::two : tOneTwoCo::one).hasSyn = false;
            model_.SetActiveSlot(chartId);
            // A failed or declined save makes the result true, but the loop still goes on to the
            // other chart.
            if (!SaveChart(chartId))
                result = true;
        }
    }
    return result;
}

} // namespace ortolan
