#pragma once
// What the label tests share: a count of a layout's marks of use, and a label request run to its
// end (the worker freed, its screen calls delivered).
#include "TestSupport.h"
#include "U_GeraEtiquetaProducao.h"

#include <QPointer>
#include <QtTest>

// Counts the marks of use of layouts (each one updates the layout's date of use).
inline void ContaUsosLayout(TestDatabase& db)
{
    db.admin("CREATE TABLE public.uso_layout_teste (id_layout_exp bigint)");
    db.admin("GRANT ALL ON public.uso_layout_teste TO PUBLIC");
    db.admin("CREATE FUNCTION public.conta_uso_layout() RETURNS trigger LANGUAGE plpgsql AS $$ "
             "BEGIN INSERT INTO public.uso_layout_teste VALUES (NEW.id_layout_exp); RETURN NEW; END $$");
    db.admin("CREATE TRIGGER conta_uso_layout AFTER UPDATE OF data_utilizacao ON zelta_ven.layout_exp "
             "FOR EACH ROW EXECUTE FUNCTION public.conta_uso_layout()");
}
inline int UsosLayout(TestDatabase& db) { return db.adminValue("SELECT count(*) FROM public.uso_layout_teste").toInt(); }

// A request as the weighing stations send it: print only, one label of the layout, 1.25 kg,
// produced on 07/03/2026, from workstation BALANCA09.
inline TEtiqueta PedidoTeste(const QString& porta, double layout, const QString& numeroCaixa, int pecas = 1)
{
    TEtiqueta e;
    e.imprimeTesteira = true;
    e.qtdEtiquetas = 1;
    e.portaImpressora = porta;
    e.idLayoutImpressao = layout;
    e.numeroCaixa = numeroCaixa;
    e.qtdPC = pecas;
    e.pesoLiquido = 1.25;
    e.dataProducao = QDateTime(QDate(2026, 3, 7), QTime(0, 0));
    e.nomeTerminal = QStringLiteral("BALANCA09");
    return e;
}

// Waits until the worker has ended and freed itself; the messages it queued have then been shown.
inline void AguardaGerador(const QPointer<TGeraEtiquetaTesteira>& gerador) { QTRY_VERIFY_WITH_TIMEOUT(gerador.isNull(), 60000); }
inline QPointer<TGeraEtiquetaTesteira> Gera(const TEtiqueta& etiqueta) { return TGeraEtiquetaTesteira::CriarEtq(etiqueta); }
inline void GeraEAguarda(const TEtiqueta& etiqueta) { AguardaGerador(Gera(etiqueta)); }

// The messages shown, each as "text [font size, sound]".
inline QStringList MensagensMostradas(const MessageRecorder& gravador)
{
    QStringList saida;
    for (const Message& m : gravador.messages)
        saida << QStringLiteral("%1 [%2%3]").arg(m.text).arg(m.fontSize).arg(m.errorSound ? QStringLiteral(", som") : QString());
    return saida;
}
