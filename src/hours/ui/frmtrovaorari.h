#pragma once
// " Trova orari di lavoro in archivio": service-hours templates found by up
// to ten fields; a double-click hands the template to the screen of the
// caller key: "orari" (the service-hours screen shows it), "turni" (the
// daily shift screen takes its slots) or "settimanale" (the weekly one).

#include "hours/hoursrules.h"
#include "output/searchhandback.h"
#include "kit/searchdialog.h"

class TfrmTrovaOrari : public SearchDialog {
    Q_OBJECT
public:
    explicit TfrmTrovaOrari(QWidget* parent = nullptr);

    // Creates the dialog for `callerKey`, shows it modally and discards it.
    static void open(QWidget* caller, const QString& callerKey);
    // Where a template picked for `callerKey` goes.
    static SearchHandBack::Route route(const QString& callerKey);

protected:
    QList<ResultLine> findLines(const QList<RecordFilter::Term>& typed) override;
    bool handBack(const ResultLine& line) override;
};

// The shift screens take a template through importTemplate (kit/lentsearch.h).
