#pragma once
// Address labels for a mailing: the members chosen by the window that opens
// it, the sheet of labels, the first label of the sheet to use, then preview,
// print or "Salva PDF".

#include "kit/printwindow.h"
#include "members/addresslabels.h"

class HintBar;
class QComboBox;
class QSpinBox;

class TfrmEtichette : public PrintWindow {
    Q_OBJECT
public:
    // `selection`: the labels of the members chosen and how many had no address.
    explicit TfrmEtichette(addresslabels::Selection selection, QWidget* parent = nullptr);

    QLabel* lblSoci;  // how many labels, and who was left out
    QComboBox* cboFormato;
    QSpinBox* spnInizio;  // the first label of the first sheet
    QPushButton* btnAnteprima;
    QPushButton* btnSalvaPdf;
    QLabel* panInfo;

    // The pages as the window would print them now.
    Report::Prepared pages() const;

protected:
    void run() override;

private:
    const addresslabels::SheetFormat& format() const;
    void formatChanged();
    void savePdf();

    addresslabels::Selection m_selection;
    HintBar* m_hints;
};

// Opens the window for `selection`, or says there is nothing to print.
void showAddressLabels(QWidget* parent, const addresslabels::Selection& selection);

// Puts "Etichette" (btnEtichette) beside "Stampa" on the results of a member
// search or list: the labels of the members listed.
class SearchDialog;
void addLabelsButton(SearchDialog& dialog);
