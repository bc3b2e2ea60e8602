-- Cluster-wide roles of the plant database.
--
-- Roles live in the cluster, not in a database, so this file may run any
-- number of times: every role is created only when missing and its
-- attributes, password and memberships are set again on each run.
--
-- Needs the psql variable zelta_user_password (the password of the
-- application role "ZELTA_USER", an installation setting), e.g.
--   psql -v ON_ERROR_STOP=1 -v zelta_user_password=... -f db/roles.sql
--
-- Names are upper case and quoted, as the ERP reports user names.
-- Passwords of the ERP users are lower case: the user check of the
-- weighing screens lower-cases the typed password before logging in.

\if :{?zelta_user_password}
\else
DO $$ BEGIN
    RAISE EXCEPTION 'psql variable zelta_user_password is not set (use -v zelta_user_password=...)';
END $$;
\endif

-- Application role: holds every privilege on the plant schemas
-- (granted by db/routines/99_grants.sql). It cannot log in. The ERP users
-- are members that do not inherit it: a session has the plant's privileges
-- only once it has set the role (see docs/database.md for what this does
-- and does not protect).
SELECT 'CREATE ROLE "ZELTA_USER" NOLOGIN'
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'ZELTA_USER')
\gexec
SELECT format('ALTER ROLE %I NOLOGIN INHERIT PASSWORD %L', 'ZELTA_USER', :'zelta_user_password')
\gexec

-- ERP users: (name, password, may log in).
-- BLOQUEADO is a locked user: the role exists but cannot log in.
SELECT format('CREATE ROLE %I', u.nome)
  FROM (VALUES ('ZELTA'), ('OPERADOR'), ('SUPERVISOR'), ('BLOQUEADO')) AS u(nome)
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles r WHERE r.rolname = u.nome)
\gexec

SELECT format('ALTER ROLE %I %s NOINHERIT NOSUPERUSER NOCREATEDB NOCREATEROLE PASSWORD %L',
              u.nome, CASE WHEN u.entra THEN 'LOGIN' ELSE 'NOLOGIN' END, u.senha)
  FROM (VALUES ('ZELTA',      'zelta',     true),
               ('OPERADOR',   'balanca',   true),
               ('SUPERVISOR', 'gerente',   true),
               ('BLOQUEADO',  'bloqueado', false)) AS u(nome, senha, entra)
\gexec

-- Session defaults of the ERP users: text dates are read day first
-- ("dd/mm/yyyy"), as the plant's sessions always did.
SELECT format('ALTER ROLE %I SET datestyle TO %L', u.nome, 'ISO, DMY')
  FROM (VALUES ('ZELTA'), ('OPERADOR'), ('SUPERVISOR'), ('BLOQUEADO')) AS u(nome)
\gexec

-- Every ERP user works through the application role, once it is set.
SELECT format('GRANT %I TO %I', 'ZELTA_USER', u.nome)
  FROM (VALUES ('ZELTA'), ('OPERADOR'), ('SUPERVISOR'), ('BLOQUEADO')) AS u(nome)
 WHERE NOT EXISTS (SELECT 1
                     FROM pg_auth_members m
                     JOIN pg_roles g ON g.oid = m.roleid
                     JOIN pg_roles r ON r.oid = m.member
                    WHERE g.rolname = 'ZELTA_USER' AND r.rolname = u.nome)
\gexec
