#pragma once
// "E-mail a tutti" and "Copia indirizzi" on a list of members (the renewal
// list, the member search's results): one message to every member listed,
// in Bcc, or their addresses on the clipboard.

class SearchDialog;

// Adds the two buttons to the list's row of buttons, before "Stampa".
void addGroupMailButtons(SearchDialog& dialog);
