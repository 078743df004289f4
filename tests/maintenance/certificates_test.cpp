// Certificates and keys through their form and the real openssl, whose question for the password a user at a
// terminal answers.
#include "support/certificates.hpp"
#include "support/forms.hpp"
#include "support/shell.hpp"
#include "support/terminal.hpp"

namespace tolvex::testing {
namespace {

const Message password_is_wrong{u"La contraseña es incorrecta, vuelva a seleccionar el archivo llave",
                                u"Contraseña incorrecta", MessageIcon::information};
const Message key_is_empty{u"Por favor vuelva a ejecutar el proceso con la contraseña correcta", u"(0) Bytes",
                           MessageIcon::information};
const Message of_another_certificate{u"La llave no corresponde al certificado. Vuelva a seleccionar",
                                     u"TOLVEX", MessageIcon::critical};
const Message has_expired{u"El certificado ha caducado", u"TOLVEX", MessageIcon::information};
const Message key_matches{u"Proceso concluido exitosamente", u"TOLVEX", MessageIcon::information};

// What the tax authority handed out: one certificate that is valid, and one that was.
const TemporaryFolder& handed_out()
{
    struct Folder : TemporaryFolder
    {
        Folder()
        {
            make_certificate(path(), "vigente", 2049);
            make_certificate(path(), "caduco", 2012);
        }
    };
    static const Folder folder;
    return folder;
}

class Certificates : public FormsStation
{
protected:
    Certificates()
    {
        shared_connection(session()).close(); // a process at a terminal opens one of its own
    }

    // What the user does in the form of a new certificate, or of one that is there.
    void edit(ToolkitInMemory::User user, const Text& record = u"")
    {
        toolkit_.set_user(u"FrmCatCertificados", std::move(user));
        Maestros().MuestraCertificados(u"", u"", database_path(), u"sqlite:", 1);
        FormInMemory& picker = toolkit_.open_form(u"frmMuestraCertificados");
        if (!record.empty()) picker.select_row(u"LstLQS3", record);
        picker.click(record.empty() ? u"Nuevo" : u"Modificar");
    }

    void choose_folder(FormInMemory& form)
    {
        toolkit_.next_folder = folder_text();
        form.click(u"Command1");
    }

    void choose_certificate(FormInMemory& form, const char* name)
    {
        toolkit_.next_file = files_.file(name);
        form.click(u"cmdCertificado");
    }

    void choose_key(FormInMemory& form, const char* name)
    {
        toolkit_.next_file = files_.file(name);
        form.click(u"cmdLlavePrivada");
    }

    // Instead of openssl, a program of the seal folder, which goes first.
    void install_openssl(const std::string& script)
    {
        write_file(folder() / "openssl", "#!/bin/sh\n" + script);
        std::filesystem::permissions(folder() / "openssl", std::filesystem::perms::owner_all);
    }

    // What the form shows of the certificate, but for its body.
    static Text shown(const FormInMemory& form)
    {
        return form.text(u"txtSerial") + u"|" + form.text(u"txtSerie") + u"|" + form.text(u"txtNotBefore") +
               u"|" + form.text(u"txtNotAfter") + u"|" + form.text(u"txtVigenciaDesde") + u"|" +
               form.text(u"txtVigenciaHasta");
    }

    // The body of a certificate file, as any Base64 encoder writes it.
    Text body_of(const char* name)
    {
        const Outcome encoded = run_in_shell(std::string("openssl base64 -in ") + name, files_.path());
        return replace_all(to_text(encoded.output), u"\n", u"\r\n");
    }

    std::vector<std::string> work_files_left() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder()))
            if (!entry.path().filename().string().starts_with("tolvex.db"))
                names.push_back(entry.path().filename());
        return names;
    }

    const Text serial_ = u"serial=" + to_text(certificate_serial);
    const Text shown_of_vigente_ = serial_ + u"|30001000000500003416|notBefore=Oct 22 16:42:26 2010 GMT"
                                             u"|notAfter=Oct  2 16:42:26 2049 GMT|22-10-2010|2-10-2049";
    const TemporaryFolder& files_ = handed_out();
};

TEST_F(Certificates, a_new_one_is_read_its_key_unlocked_and_both_stored)
{
    const TerminalRun run = at_terminal(key_password, [&] {
        edit([&](FormInMemory& form) {
            EXPECT_EQ(form.caption(), u"Alta de Certificado");
            EXPECT_TRUE(form.is_visible(u"lblNuevo"));
            choose_folder(form);
            EXPECT_EQ(toolkit_.last_title, u"Seleccione directorio");
            choose_certificate(form, "vigente.cer");
            EXPECT_EQ(toolkit_.last_title, u"Especifique el certificado");
            EXPECT_EQ(shown(form), shown_of_vigente_);
            EXPECT_EQ(form.text(u"txtCertificado1"), body_of("vigente.cer"));
            EXPECT_EQ(form.background(u"txtVigenciaHasta"), Background::plain);
            EXPECT_TRUE(messages.empty());
            EXPECT_FALSE(form.is_enabled(u"Command2"));
            choose_key(form, "vigente.key");
            EXPECT_EQ(toolkit_.last_title, u"Especifique la llave");
            EXPECT_EQ(messages, (std::vector<Message>{key_matches}));
            EXPECT_TRUE(form.text(u"txtModulusK").starts_with(u"Modulus="));

            const std::string f = folder(), x = f + "\\openssl x509 ", p = f + "\\vigente.cer.pem";
            EXPECT_EQ(content("Cert1.bat"),
                      x + "-inform DER -outform PEM -in " + files_.path().string() +
                          "/vigente.cer -pubkey > " + p + "\r\n" + x + "-in " + p + " -text > " + f +
                          "\\Cert1.txt\r\n" + x + "-in " + p + " -noout -dates > " + f +
                          "\\Vigencia.txt\r\n" + x + "-in " + p + " -sha1 > " + f + "\\SHA1.txt\r\n" + x +
                          "-in " + p + " -noout -sha1 -serial > " + f + "\\Serial.txt\r\n" + x + "-in " + p +
                          " -noout -sha1 -startdate > " + f + "\\NotBefore.txt\r\n" + x + "-in " + p +
                          " -noout -sha1 -enddate > " + f + "\\NotAfter.txt\r\n" + x + "-in " + p +
                          " -noout -modulus > " + f + "\\ModulusC.txt\r\n");
            EXPECT_EQ(content("Key1.bat"), f + "\\openssl pkcs8 -inform DER -in " + files_.path().string() +
                                               "/vigente.key -out " + f + "\\pkey.key.pem\r\n");
            EXPECT_EQ(content("ModulKey.bat"), f + "\\openssl rsa  -in " + f +
                                                   "\\pkey.key.pem  -noout -modulus > " + f +
                                                   "\\ModulusK.txt\r\n");

            form.type(u"txtDescripcion", u" Sello de la matriz ");
            form.tick(u"chkAviso", true);
            form.pick(u"cmbAlarma", u"30");
            form.click(u"Command2");
            EXPECT_FALSE(form.is_open());
        });
        EXPECT_EQ(toolkit_.open_form(u"frmMuestraCertificados").rows(u"LstLQS3").size(), 2u);
    });
    EXPECT_TRUE(run.all_checks_passed) << run.shown;

    ConfigFE().AbrirConexion();
    EXPECT_EQ(rows_as_text(shared_connection(session()),
                           u"Select * From FE_CERTIFICADOS Where nCertificado=2", true),
              u"nEmpresa=1|nCertificado=2|cDescripcion= Sello de la matriz |cRuta_Certificado=" +
                  files_.file("vigente.cer") + u"|cRuta_LlavePrivada=" + files_.file("vigente.key") +
                  u"|dVigencia_Cert_Desde=2010-10-22 00:00:00|dVigencia_Cert_Hasta=2049-10-02 00:00:00"
                  u"|cVigencia_Cert_Desde=notBefore=Oct 22 16:42:26 2010 GMT"
                  u"|cVigencia_Cert_Hasta=notAfter=Oct  2 16:42:26 2049 GMT|cSerial_Certificado=" +
                  serial_ + u"|cSerie_Certificado=30001000000500003416|cCertificado=" +
                  body_of("vigente.cer") +
                  u"|nDiasDeAviso=15|bVerificaVigencia=-1|cRutaArchivoSelloDigital=" + folder_text());
    EXPECT_EQ(work_files_left(), (std::vector<std::string>{"pkey.key.pem"}));
    EXPECT_TRUE(content("pkey.key.pem").starts_with("-----BEGIN PRIVATE KEY-----"));
    EXPECT_EQ(std::filesystem::status(folder() / "pkey.key.pem").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(Certificates, a_key_that_does_not_open_or_belongs_elsewhere_leaves_saving_disabled)
{
    struct Case
    {
        const char *password, *key, *openssl;
        Message told;
    };
    for (const Case& c : {Case{"otra", "vigente.key", nullptr, key_is_empty},
                          Case{key_password, "caduco.key", nullptr, of_another_certificate},
                          Case{key_password, "vigente.cer", nullptr, key_is_empty},
                          Case{"", "vigente.key", "exit 1", password_is_wrong}}) {
        if (c.openssl) install_openssl(c.openssl);
        const TerminalRun run = at_terminal(c.password, [&] {
            for (const Text record : {u"", u"1"})
                edit(
                    [&](FormInMemory& form) {
                        choose_folder(form);
                        choose_certificate(form, "vigente.cer");
                        EXPECT_EQ(shown(form), c.openssl ? Text(u"|||||") : shown_of_vigente_);
                        choose_key(form, c.key);
                        EXPECT_EQ(messages, (std::vector<Message>{c.told}));
                        EXPECT_FALSE(form.is_enabled(u"Command2"));
                        messages.clear();
                    },
                    record);
        });
        EXPECT_TRUE(run.all_checks_passed) << c.key << "\n" << run.shown;
    }
}

TEST_F(Certificates, an_expired_one_is_told_in_red_and_may_be_saved)
{
    const TerminalRun run = at_terminal(key_password, [&] {
        edit([&](FormInMemory& form) {
            choose_folder(form);
            choose_certificate(form, "caduco.cer");
            EXPECT_EQ(form.text(u"txtVigenciaHasta"), u"2-10-2012");
            EXPECT_EQ(form.background(u"txtVigenciaHasta"), Background::alarm);
            choose_certificate(form, "vigente.cer");
            EXPECT_EQ(form.background(u"txtVigenciaHasta"), Background::plain);
            choose_certificate(form, "caduco.cer");
            choose_key(form, "caduco.key");
            EXPECT_EQ(messages, (std::vector<Message>{has_expired, has_expired, key_matches}));
            form.click(u"Command2");
            EXPECT_FALSE(form.is_open());
        });
    });
    EXPECT_TRUE(run.all_checks_passed) << run.shown;
}

TEST_F(Certificates, the_line_ends_that_openssl_writes_make_no_difference)
{
    install_openssl("openssl \"$@\" | sed 's/$/\\r/'\n");
    edit([&](FormInMemory& form) {
        choose_folder(form);
        choose_certificate(form, "vigente.cer");
        EXPECT_EQ(shown(form), shown_of_vigente_);
        EXPECT_EQ(form.text(u"txtCertificado1"), body_of("vigente.cer"));
    });
}

TEST_F(Certificates, what_is_no_certificate_leaves_every_field_empty)
{
    edit([&](FormInMemory& form) {
        choose_folder(form);
        choose_certificate(form, "vigente.cer");
        choose_certificate(form, "vigente.key");
        EXPECT_EQ(shown(form) + form.text(u"txtCertificado1"), u"|||||");
        EXPECT_EQ(form.background(u"txtVigenciaHasta"), Background::plain);
    });
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(work_files_left(), (std::vector<std::string>{"pkey.key.pem", "vigente.cer.pem"}));
}

TEST_F(Certificates, a_stored_one_is_modified_without_choosing_its_files_again)
{
    ConfigFE().AbrirConexion();
    execute(u"Insert Into FE_CERTIFICADOS(nEmpresa,nCertificado,nDiasDeAviso,bVerificaVigencia) "
            u"Values(1,2,8,1)");
    const Text before = rows(u"Select * From FE_CERTIFICADOS Where nCertificado=1");
    edit(
        [&](FormInMemory& form) {
            EXPECT_EQ(form.caption(), u"Modificación de Certificado");
            EXPECT_FALSE(form.is_visible(u"lblNuevo"));
            EXPECT_EQ(form.text(u"txtVigenciaDesde") + u"|" + form.text(u"txtVigenciaHasta"),
                      u"22-10-2010 16:04:00|21-10-2012");
            form.click(u"Command2");
            EXPECT_FALSE(form.is_open());
        },
        u"1");
    edit(
        [&](FormInMemory& form) {
            EXPECT_EQ(form.text(u"cmbAlarma"), u"8  Dias antes del vencimiento");
            EXPECT_TRUE(form.checked(u"chkAviso"));
            form.tick(u"chkAviso", false);
            form.type(u"txtDescripcion", u"nueva");
            form.click(u"Command2");
        },
        u"2");
    const auto columns = u"Select cDescripcion,dVigencia_Cert_Desde,dVigencia_Cert_Hasta,nDiasDeAviso"
                         u",bVerificaVigencia From FE_CERTIFICADOS Order By nCertificado";
    EXPECT_EQ(rows(columns), u"|2010-10-22 16:04:00|2012-10-21 00:00:00|15|0/nueva|Null|Null|15|0");
}

TEST_F(Certificates, a_choice_without_a_folder_or_cancelled_changes_nothing)
{
    edit([&](FormInMemory& form) {
        choose_certificate(form, "vigente.cer");
        choose_key(form, "vigente.key");
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0].text, u"Elija antes la carpeta del sello (Ruta Sello PEM)");
        choose_folder(form);
        toolkit_.next_folder = toolkit_.next_file = u"";
        for (const auto button : {u"Command1", u"cmdCertificado", u"cmdLlavePrivada"}) form.click(button);
        EXPECT_EQ(form.text(u"txtRutaSelloPEM"), folder_text());
        EXPECT_EQ(form.text(u"txtCertificado"), files_.file("vigente.cer"));
        form.type(u"txtRutaSelloPEM", folder_text() + u"/no_existe");
        choose_certificate(form, "vigente.cer");
        ASSERT_EQ(messages.size(), 3u);
        EXPECT_NE(messages[2].text.find(u"no existe la carpeta"), Text::npos);
    });
    EXPECT_EQ(content("pkey.key.pem"), read_file(TOLVEX_SOURCE_DIR "/tests/datos/llave.pem"));
}

} // namespace
} // namespace tolvex::testing
