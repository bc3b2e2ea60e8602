#pragma once
// The login check before a protected operation: the operator types a database user and its
// password, and the dialog tries a second connection to the same server with them. The server
// is the judge; the main connection is not touched. The caller reads Conectou and the user name.
#include "C_Filter5.h"

#include <QSqlDatabase>

class QLabel;
class QLineEdit;
class Query;

class TF_VerificaSenha : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_VerificaSenha(QWidget* parent = nullptr);
    // Closes the verification connection.
    ~TF_VerificaSenha() override;

    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Usuario;
    QLabel* Label3;
    QLineEdit* Senha;
    ::Query* Query1;
    bool Conectou = false;

    // Tries the login; on success closes the dialog, otherwise says so and stays for another try.
    void SpeedButton2Click() override;
    // True while the verification connection is open.
    bool ConexaoAberta() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fechaConexao();
    QString nomeConexao_;
    QSqlDatabase Database_Login;
};
