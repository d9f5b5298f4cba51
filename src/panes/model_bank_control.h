#pragma once

#include "character/model_bank.h"
#include "panes/pane.h"

class wxListBox;
class wxTextCtrl;

namespace lumbrix {

/// Keeps named presets of what the view shows, in modelbank.dat from one run to the next.
class ModelBankControl : public Pane {
public:
    explicit ModelBankControl(ViewerHost& viewer);
    ~ModelBankControl() override;

private:
    void AddModel();
    void RemoveModel();
    void LoadModel();
    void RefreshList();
    void SaveList();

    ModelBank bank;
    wxTextCtrl* nameField = nullptr;
    wxListBox* list = nullptr;
};

} // namespace lumbrix
